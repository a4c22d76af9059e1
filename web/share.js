// The share button: the link that holds this session's painting (link.js)
// goes to the system's share sheet with the picture where the browser has
// one (phones, tablets); elsewhere it is copied to the clipboard and the
// picture is offered beside it. A link too long to reach anyone whole
// offers the recording file instead.
'use strict';

window.vuxShare = (() => {
  const canvas = document.getElementById('canvas');
  const panel = document.getElementById('share');
  const text = document.getElementById('share-text');
  const offer = document.getElementById('share-download');
  panel.querySelector('.close').onclick = () => { panel.hidden = true; };

  // The picture as it is now (the canvas keeps its last frame).
  const picture = () => new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  const pictureName = () => 'vux-' + stamp(new Date()) + '.png';

  // The panel's line and its download button; '' hides the button.
  function show(line, label, fetchBytes) {
    text.textContent = line;
    offer.hidden = !label;
    offer.textContent = label;
    offer.onclick = fetchBytes;
    panel.hidden = false;
    vuxStatus.share = line;
  }

  const downloadPicture = () => picture().then((png) => {
    if (png) download(pictureName(), 'image/png', png);
  });
  const downloadRecording = () => download(session.id + '.txt', 'text/plain', session.text);

  // The link on the clipboard, or shown to be copied by hand where the
  // browser does not let the page write it.
  async function copy(link) {
    try {
      await navigator.clipboard.writeText(link);
      show('The link to this painting is copied: paste it to share the painting.',
           'Download the picture', downloadPicture);
    } catch (e) {
      show('The browser does not let the page copy the link; copy it from here: ' + link,
           'Download the picture', downloadPicture);
    }
  }

  async function share() {
    if (!painted(session.text)) {
      show('There is nothing to share yet: paint a stroke first.', '');
      return;
    }
    const link = await linkFor(session.text);
    vuxStatus.shareLink = link;
    if (link.length > kMaxLinkChars) {
      show(`This painting's link would be ${Math.ceil(link.length / 1024)} KB, longer than the ` +
           `${kMaxLinkChars >> 10} KB that chat and mail programs keep whole: share its recording ` +
           'file instead (anyone can drop it on vux to replay it).',
           'Download the recording', downloadRecording);
      return;
    }
    if (!navigator.share) {
      await copy(link);
      return;
    }
    const png = await picture();
    const data = { title: 'vux', text: 'A painting in vux', url: link };
    if (png) {
      const withPicture = { ...data, files: [new File([png], pictureName(), { type: 'image/png' })] };
      if (!navigator.canShare || navigator.canShare(withPicture)) Object.assign(data, withPicture);
    }
    try {
      await navigator.share(data);
      panel.hidden = true;
    } catch (e) {
      // Closing the sheet is no failure; a sheet that cannot open leaves the clipboard.
      if (e && e.name !== 'AbortError') await copy(link);
    }
  }

  return { share: () => share().catch((err) => showMessage('The painting cannot be shared: ' +
                                                           (err && err.message || err))) };
})();
