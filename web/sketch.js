// The page of one sketch on the toolkit (NAME.html, made by zk_add_sketch):
// the shell (shell.js) around the sketch's NAME.js, which runs the sketch's
// main and so zktoolkit::run (web/run.cpp) once its files are loaded.
'use strict';

function hideLoading() {
  document.getElementById('loading').hidden = true;
}

(() => {
  const name = document.body.dataset.sketch;
  const canvas = zkShell.canvas;
  zkShell.name = name;
  // The canvas is centred; its CSS size is the frame's, shrunk to fit.
  zkShell.onRefit = () => {
    canvas.style.width = zkShell.cssWidth + 'px';
    canvas.style.height = zkShell.cssHeight + 'px';
  };
  window.addEventListener('error', (e) => showMessage(name + ' stopped: ' + (e.message || e)));
  if (!document.createElement('canvas').getContext('webgl2')) {
    showMessage('This browser gives the page no WebGL2, which ' + name + ' paints with.');
    window.Module = { noInitialRun: true }; // the sketch's main is not run
    return;
  }
  window.Module = Object.assign(zkShell.moduleHooks(), { thisProgram: name });
})();
