// The page's messages: one message at a time in #message (why something
// could not be done, what a replay found), a small notice in #notice; both
// can be closed and leave the canvas free to paint on. Internal file names
// in a message are given as the user named them (the address, the file).
'use strict';

// Internal path -> what the user gave for it.
const userNames = new Map();

function asTheUserNamedIt(text) {
  for (const [internal, given] of userNames) text = text.split(internal).join(given);
  return text;
}

function showPanel(id, text) {
  document.getElementById(id + '-text').textContent = text;
  document.getElementById(id).hidden = !text;
}

function showMessage(text) {
  text = asTheUserNamedIt(String(text || ''));
  vuxStatus.error = text;
  showPanel('message', text);
  if (text) hideLoading();
}

function showNotice(text) {
  vuxStatus.notice = text;
  showPanel('notice', text);
}

// An address or name as a message shows it: at most 120 characters.
function shortened(text) {
  text = String(text);
  return text.length > 120 ? text.slice(0, 117) + '...' : text;
}

for (const id of ['message', 'notice'])
  document.querySelector('#' + id + ' .close').onclick = () => { document.getElementById(id).hidden = true; };
