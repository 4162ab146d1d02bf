// The host side of the web build: hands in one report through JsEnter, hears callJS back.
// Address parameters: report=NAME plays reports/NAME.json; for tests, fixed=1 steps the clock
// 1/60 s a frame from the first report on, stopAt=S stops and shows the frame at clock S,
// seed=N makes the battle's draws repeatable, scale=1 keeps the design size.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const DESIGN_W = 1136, DESIGN_H = 768;

  // What the page saw, for a person in the bar and for the browser tests.
  window.hgCalls = [];
  window.hgEvents = [];
  window.hgTimes = { start: performance.now() };

  function say(text, done) {
    status.textContent = text;
    status.classList.toggle('done', !!done);
  }

  function fit() {
    const box = document.getElementById('stage').getBoundingClientRect();
    const k = Math.min(box.width / DESIGN_W, box.height / DESIGN_H);
    canvas.style.width = Math.floor(DESIGN_W * k) + 'px';
    canvas.style.height = Math.floor(DESIGN_H * k) + 'px';
  }
  if (params.get('scale') !== '1') {
    window.addEventListener('resize', fit);
    fit();
  }

  window.callJS = function (code) {
    window.hgCalls.push(code);
    if (code === 1) say('callJS(1): the battle is over', true);
  };
  window.hgEvent = function (what, clock) {
    window.hgEvents.push({ what, clock, at: performance.now() });
    if (what === 'first-frame') window.hgTimes.firstFrame = performance.now();
    if (what === 'ready') onReady();
  };

  function enter(text) {
    window.hgCalls.length = 0;
    say('playing');
    // On the heap, not the stack (where ccall puts strings): a report may be larger than the stack.
    // The entry returns at once and reports through callJS.
    const size = Module.lengthBytesUTF8(text) + 1;
    const ptr = Module._malloc(size);
    Module.stringToUTF8(text, ptr, size);
    try {
      Module._JsEnter(ptr);
    } finally {
      Module._free(ptr);
    }
  }
  window.hgEnter = enter;
  window.hgDumpTree = () => Module.ccall('HgDumpTree', 'string', [], []);

  document.getElementById('picker').addEventListener('change', (e) => {
    const file = e.target.files[0];
    if (file) file.text().then(enter);
  });

  // Only our own sample reports can be named, so a link cannot point the page anywhere else.
  // The report is fetched while the module loads, and handed in once it is ready.
  const reportName = params.get('report');
  const reportOk = !!reportName && /^[a-z0-9_-]+$/.test(reportName);
  const report = reportOk
    ? fetch('reports/' + reportName + '.json')
        .then((r) => (r.ok ? r.text() : Promise.reject(new Error('HTTP ' + r.status))))
    : null;
  if (report) report.catch(() => {});  // told once the module is ready
  function onReady() {
    say('ready: pick a report');
    if (!reportName) return;
    if (!reportOk) { say('unknown report name'); return; }
    report.then(enter, (err) => say('cannot load report ' + reportName + ': ' + err.message));
  }

  const args = [];
  if (params.get('fixed') === '1') args.push('--fixed-step');
  const stopAt = params.get('stopAt');
  if (stopAt && /^[0-9.]+$/.test(stopAt)) args.push('--run-for', stopAt);
  const seed = params.get('seed');
  if (seed && /^[0-9]+$/.test(seed)) args.push('--seed', seed);

  // The module compiles as it downloads, from the moment this script runs rather than once the
  // loader has: the loader only instantiates it. Where streaming is refused (a host sending the
  // wrong type), it is compiled from the whole download.
  const wasm = () => fetch('herogame.wasm', { credentials: 'same-origin' });
  const compiled = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(wasm()) : Promise.reject();
  compiled.catch(() => {});
  function instantiateWasm(imports, receive) {
    compiled
      .catch(() => wasm().then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((err) => say('cannot start the battle player: ' + err));
    return {};
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (t) => console.log(t),
    printErr: (t) => console.log(t),
    instantiateWasm: instantiateWasm,
  };
})();
