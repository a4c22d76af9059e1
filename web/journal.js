// The page's storage: every session's input (its journal, in the desktop's
// recording format) in IndexedDB, the newest 50 kept, a copy in
// localStorage as a tab goes, and the last file dropped on the page. Where
// the browser refuses storage (site data blocked, localStorage or IndexedDB
// throwing, a full quota) the page paints on and says once, in a notice,
// that this painting will not be kept.
'use strict';

const kKeep = 50;
const startedAt = new Date();
const stamp = (d) => d.toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
const session = { id: 'vux-' + stamp(startedAt), started: startedAt.getTime(),
                  text: 'vux-recording 1\n' };
let journalDirty = false;
let dbPromise = null;
let droppedDbPromise = null;
let notKeptSaid = false;

// Says once that this painting will not be kept; err is what the browser
// threw. Only IndexedDB keeps a painting: without localStorage it is kept
// but for the strokes of a tab's last half second.
function cannotKeep(err, whole = true) {
  if (notKeptSaid) return;
  notKeptSaid = true;
  const why = err && err.name === 'QuotaExceededError' ? 'its storage for this page is full'
    : 'it does not let this page store anything';
  showNotice(whole ? `This painting will not be kept: ${why}.`
    : `This painting will not be kept whole if the tab closes: ${why}.`);
}

// localStorage, where reading it does not throw (it does when site data
// is blocked).
function local() {
  try { return window.localStorage || null; } catch (e) { return null; }
}
function localGet(key) {
  try { return local() && local().getItem(key); } catch (e) { return null; }
}
function localSet(key, value) {
  try { local().setItem(key, value); return null; } catch (e) { return e; }
}
function localRemove(key) {
  try { local().removeItem(key); } catch (e) { /* nothing to remove where nothing is kept */ }
}
function localKeys() {
  try { return Object.keys(local() || {}); } catch (e) { return []; }
}

// Opens an IndexedDB database with one object store; rejects where the
// browser refuses it.
function openDatabase(name, storeName, options) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open(name, 1);
    open.onupgradeneeded = () => open.result.createObjectStore(storeName, options);
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
}

function db() {
  if (!dbPromise) dbPromise = openDatabase('vux', 'sessions', { keyPath: 'id' });
  return dbPromise;
}

// A transaction on db's store: resolves to the result of work's request.
function transact(database, storeName, mode, work) {
  return database.then((d) => new Promise((resolve, reject) => {
    const t = d.transaction(storeName, mode);
    const r = work(t.objectStore(storeName));
    t.oncomplete = () => resolve(r && r.result);
    t.onerror = () => reject(t.error);
    t.onabort = () => reject(t.error || new DOMException('aborted', 'AbortError'));
  }));
}

function store(mode, work) {
  return transact(db(), 'sessions', mode, work);
}

// A session worth keeping has painted or pressed something.
const painted = (text) => /^\d+ (button|key) /m.test(text);

function saveJournal() {
  if (benchFrames || !journalDirty || !painted(session.text)) return;
  journalDirty = false;
  store('readwrite', (s) => s.put(session)).catch((err) => cannotKeep(err));
}

// A tab being closed or hidden may end before IndexedDB has written: the
// session also goes into localStorage at once, and the next page moves it
// into IndexedDB (rescueJournals).
const kRescue = 'vux-journal-';

function saveJournalNow() {
  if (benchFrames || !painted(session.text)) return;
  const failed = localSet(kRescue + session.id, JSON.stringify(session));
  if (failed) cannotKeep(failed, false);
  journalDirty = true;
  saveJournal();
}

// The session left in localStorage under id, or null.
function rescued(id) {
  let left;
  try { left = JSON.parse(localGet(kRescue + id)); } catch (e) { left = null; }
  return left && left.id && typeof left.text === 'string' ? left : null;
}

// Each session left in localStorage goes into IndexedDB, unless the copy
// there is as long (a session only grows), then leaves localStorage.
function rescueJournals() {
  const keys = localKeys().filter((k) => k.startsWith(kRescue));
  return Promise.all(keys.map((key) => {
    const left = rescued(key.slice(kRescue.length));
    if (!left) {
      localRemove(key);
      return null;
    }
    return store('readonly', (s) => s.get(left.id)).then((kept) => {
      if (!kept || kept.text.length < left.text.length) return store('readwrite', (s) => s.put(left));
    }).then(() => localRemove(key));
  }));
}

// The newest sessions are kept; older ones go.
function pruneJournals() {
  return store('readonly', (s) => s.getAll()).then((all) => {
    all.sort((a, b) => b.started - a.started);
    const old = all.slice(kKeep);
    if (old.length) return store('readwrite', (s) => old.forEach((o) => s.delete(o.id)));
  });
}

// The kept session id: the longer of IndexedDB's copy and the one a tab
// just closed left in localStorage; null when neither has it.
function keptSession(id) {
  const left = rescued(id);
  return store('readonly', (s) => s.get(id)).catch(() => null).then((kept) =>
    (left && (!kept || kept.text.length < left.text.length) ? left : kept || null));
}

// Tries both kinds of storage as the page starts, so that a browser that
// refuses them is named before anything is painted.
function checkStorage() {
  const failed = localSet('vux-storage-check', '1');
  localRemove('vux-storage-check');
  return db().then(() => { if (failed) cannotKeep(failed, false); }, (err) => cannotKeep(err));
}

// --- the last file dropped on the page, for ?journal=dropped

function droppedDb() {
  if (!droppedDbPromise) droppedDbPromise = openDatabase('vux-dropped', 'files');
  return droppedDbPromise;
}

function keepDropped(name, text) {
  return transact(droppedDb(), 'files', 'readwrite', (s) => s.put({ name, text }, 'last'));
}

function lastDropped() {
  return transact(droppedDb(), 'files', 'readonly', (s) => s.get('last'));
}

// Offers the newest kept painting of another session.
function offerLastPainting() {
  store('readonly', (s) => s.getAll()).then((all) => {
    const last = all.filter((o) => o.id !== session.id && painted(o.text))
                    .sort((a, b) => b.started - a.started)[0];
    if (!last) return;
    document.getElementById('offer').hidden = false;
    document.getElementById('offer-replay').onclick = () => {
      location.search = '?journal=' + encodeURIComponent(last.id);
    };
    document.getElementById('offer-dismiss').onclick = () => {
      document.getElementById('offer').hidden = true;
    };
  }).catch(() => {});
}
