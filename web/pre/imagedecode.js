// Compiled into the program's script (emcc --pre-js): before the program
// starts, the browser's own decoder reads every JPEG, GIF, BMP and WebP file
// among the page's files, so that the image module (web/imagecodecs.cpp),
// which reads PNG itself, finds their pixels when the sketch loads them.
// Each is kept as 8-bit RGBA under a key made of its bytes: the same bytes
// read from any name find it. Module.vuxDecodeImages(paths) does the same
// for files the page writes later; it returns a promise.
(function () {
  const decoded = new Map(); // key -> { width, height, rgba }, or null: the browser could not

  // FNV-1a of the bytes, with their length.
  const keyOf = (bytes) => {
    let h = 0x811c9dc5;
    for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193);
    return bytes.length + ':' + (h >>> 0).toString(16);
  };
  const starts = (b, at, sig) => sig.every((v, i) => b[at + i] === v);
  const ascii = (s) => Array.from(s, (c) => c.charCodeAt(0));
  // The formats the module hands over (shell/imagefile.cpp knows them the same way).
  const browserFormat = (b) =>
    starts(b, 0, [0xff, 0xd8, 0xff]) || starts(b, 0, ascii('GIF87a')) || starts(b, 0, ascii('GIF89a')) ||
    (starts(b, 0, ascii('BM')) && b.length >= 26) || (starts(b, 0, ascii('RIFF')) && starts(b, 8, ascii('WEBP')));

  async function decode(bytes) {
    const key = keyOf(bytes);
    if (decoded.has(key)) return;
    try {
      const bitmap = await createImageBitmap(new Blob([bytes]),
                                             { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const rgba = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      decoded.set(key, { width: bitmap.width, height: bitmap.height, rgba });
      bitmap.close();
    } catch (e) {
      decoded.set(key, null);
    }
  }

  // The first bytes of the file, which name its format.
  const head = (p) => {
    const stream = FS.open(p, 'r'), bytes = new Uint8Array(26);
    try {
      return bytes.subarray(0, FS.read(stream, bytes, 0, bytes.length, 0));
    } finally {
      FS.close(stream);
    }
  };

  // Only a file of a format the browser decodes is read whole.
  Module.vuxDecodeImages = (paths) => Promise.all(paths.map((p) =>
    browserFormat(head(p)) ? decode(FS.readFile(p)) : undefined));

  // What the module asks: the entry for these bytes; undefined when they
  // were never decoded, null when the browser could not decode them.
  Module.vuxDecodedImage = (bytes) => decoded.get(keyOf(bytes));

  // Every regular file below dir, the system's own folders left out.
  const filesBelow = (dir) => {
    const out = [];
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const p = (dir === '/' ? '' : dir) + '/' + name;
      if (dir === '/' && ['dev', 'proc', 'tmp', 'home'].includes(name)) continue;
      const mode = FS.stat(p).mode;
      if (FS.isDir(mode)) out.push(...filesBelow(p));
      else if (FS.isFile(mode)) out.push(p);
    }
    return out;
  };

  // Before main: once everything else the program waits for (its data
  // files, its code) has come, the images among the files are decoded,
  // and then it starts.
  Module.preRun = [].concat(Module.preRun || [], () => {
    addRunDependency('vux-images');
    const whenReady = () => {
      if (runDependencies > 1) return setTimeout(whenReady, 5);
      let paths = [];
      try { paths = filesBelow('/'); } catch (e) { /* no files: nothing to decode */ }
      Module.vuxDecodeImages(paths).finally(() => removeRunDependency('vux-images'));
    };
    whenReady();
  });
})();
