// The page: opens a module in the browser, shows its 24 colours, and hands back the changed module
// and palettes. The core, compiled to WebAssembly (page_core.cpp), reads and writes every byte,
// holds the colours and their history, and knows the arrow keys' moves and the palette formats;
// this script keeps the DOM, the events, the downloads and the status line. It runs at the end of
// the body, as soon as the page's elements are there: a module script would wait, in WebKit for
// the first paint.
'use strict';

const encoder = new TextEncoder();
const byId = (id) => document.getElementById(id);
const moduleInput = byId('module-file');
const paletteInput = byId('palette-file');
const formatSelect = byId('palette-format');
const colourTable = byId('colours');
const statusLine = byId('status');
const buttons = { download: byId('download'), save: byId('save'), undo: byId('undo'), redo: byId('redo'), export: byId('export') };
const arrowMoves = { ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3 };

// The core's C functions, with bytes and text carried in and out of its memory.
class Core {
  constructor(exports) {
    this.exports = exports;
    this.months = exports.prismonth_month_count();
  }

  // A view made afresh: the memory's buffer is replaced whenever it grows.
  get memoryBytes() { return new Uint8Array(this.exports.memory.buffer); }

  // fn(address, length) with a copy of bytes in the core's memory.
  withBytes(bytes, fn) {
    const address = this.exports.prismonth_buffer(bytes.length);
    if (!address) throw new Error('out of memory');
    try {
      this.memoryBytes.set(bytes, address);
      return fn(address, bytes.length);
    } finally {
      this.exports.prismonth_free(address);
    }
  }

  textBytes() {
    const address = this.exports.prismonth_text();
    return this.memoryBytes.slice(address, address + this.exports.prismonth_text_size());
  }

  text() { return new TextDecoder().decode(this.textBytes()); }

  // The palette formats in the order lists offer them: { extension, program }.
  paletteTypes() {
    const types = [];
    while (this.exports.prismonth_palette_type(types.length)) {
      const [extension, program] = this.text().split(' ');
      types.push({ extension, program });
    }
    return types;
  }

  // The refusal of a module of this length, or null when a build has it.
  refusalOfLength(length) { return this.exports.prismonth_identify(length) ? null : this.text(); }

  // Opens a module's bytes for editing: its build, or 0 for a length no build has.
  openModule(bytes) { return this.withBytes(bytes, (address, length) => this.exports.prismonth_open_module(address, length)); }

  colour(index) { return this.exports.prismonth_colour(index); }
  setColour(index, colour) { return Boolean(this.exports.prismonth_set_colour(index, colour)); }
  get canUndo() { return Boolean(this.exports.prismonth_can_undo()); }
  get canRedo() { return Boolean(this.exports.prismonth_can_redo()); }
  undo() { return Boolean(this.exports.prismonth_undo()); }
  redo() { return Boolean(this.exports.prismonth_redo()); }

  // The index of a month's colour in column 0 (text) or 1 (context), and where an arrow key leads.
  listedIndex(column, month) { return this.exports.prismonth_listed_index(column, month); }
  indexAfter(index, move) { return this.exports.prismonth_index_after(index, move); }

  // A copy of the module's bytes with the colours in its two tables, as a save writes them.
  moduleWith(bytes) {
    return this.withBytes(bytes, (address, length) => {
      if (!this.exports.prismonth_write_module(address, length)) throw new Error('no known build');
      return this.memoryBytes.slice(address, address + length);
    });
  }

  palette(position, moduleName) {
    this.withBytes(encoder.encode(moduleName), (address, length) => this.exports.prismonth_write_palette(position, address, length));
    return this.textBytes();
  }

  // How many colours an import changed, as one step, or { refusal }.
  importPalette(bytes) {
    const changed = this.withBytes(bytes, (address, length) => this.exports.prismonth_import_palette(address, length));
    return changed < 0 ? { refusal: this.text() } : { changed };
  }

  paletteLimit() { return this.exports.prismonth_palette_limit(); }

  // A colour from text as the window's paste takes it, or -1.
  parseColour(text) {
    return this.withBytes(encoder.encode(text), (address, length) => this.exports.prismonth_parse_colour(address, length));
  }

  hex(colour) {
    this.exports.prismonth_format_colour(colour);
    return this.text();
  }
}

let core = null;
let opened = null;  // { file, bytes, handle } of the module being edited
let paletteTypes = [];
let swatches = [];  // by the core's index of each colour
let tabOrder = [];  // "Module file", the swatches month by month, then Download

// The line is announced, and stays in view at the foot of the window (page.css).
function say(text) { statusLine.textContent = text; }

function monthNames() {
  const language = document.documentElement.lang || undefined;
  const format = new Intl.DateTimeFormat(language, { month: 'long', timeZone: 'UTC' });
  return Array.from({ length: core.months }, (_, month) => {
    const name = format.format(new Date(Date.UTC(2000, month, 1)));
    return name.charAt(0).toLocaleUpperCase(language) + name.slice(1);
  });
}

function swatchName(index) {
  return swatches[index].getAttribute('aria-label');
}

// The 24 swatches, month by month, each row its text colour then its context menu colour.
function buildSwatches() {
  if (swatches.length) return;
  const body = colourTable.tBodies[0];
  const made = [];
  monthNames().forEach((name, month) => {
    const row = document.createElement('tr');
    const header = document.createElement('th');
    header.scope = 'row';
    header.textContent = name;
    row.append(header);
    ['text colour', 'context menu colour'].forEach((columnName, column) => {
      const index = core.listedIndex(column, month);
      const cell = document.createElement('td');
      const swatch = document.createElement('input');
      swatch.type = 'color';
      swatch.disabled = !opened;
      swatch.setAttribute('aria-label', `${name} ${columnName}`);
      swatch.dataset.index = String(index);
      const code = document.createElement('span');
      code.className = 'code';
      code.setAttribute('aria-hidden', 'true');
      cell.append(swatch, code);
      row.append(cell);
      made[index] = swatch;
    });
    body.append(row);
  });
  swatches = made;
  tabOrder = [moduleInput, ...body.querySelectorAll('input'), buttons.download];
  for (const swatch of swatches) {
    swatch.addEventListener('change', () => setColour(Number(swatch.dataset.index), core.parseColour(swatch.value)));
    swatch.addEventListener('keydown', moveBetweenSwatches);
  }
  show();
}

// Focus leaves a control that becomes disabled for the one that takes its place: Undo and Redo
// for each other, anything else for "Module file".
function keepFocus(control) {
  if (document.activeElement !== control || !control.disabled) return;
  const partner = { undo: buttons.redo, redo: buttons.undo }[control.id];
  (partner && !partner.disabled ? partner : moduleInput).focus();
}

// Shows the colours of the current step and what can be done now.
function show() {
  const loaded = Boolean(opened);
  const controls = [...swatches, formatSelect, paletteInput, buttons.download, buttons.export, buttons.save, buttons.undo, buttons.redo];
  for (const control of [...swatches, formatSelect, paletteInput, buttons.download, buttons.export]) control.disabled = !loaded;
  buttons.save.disabled = !(loaded && opened.handle);
  buttons.undo.disabled = !(loaded && core.canUndo);
  buttons.redo.disabled = !(loaded && core.canRedo);
  controls.forEach(keepFocus);
  colourTable.classList.toggle('empty', !loaded);
  if (!loaded) return;
  swatches.forEach((swatch, index) => {
    // A colour input takes "#RRGGBB" as it is, whatever the case.
    const hex = core.hex(core.colour(index));
    swatch.value = hex;
    swatch.nextElementSibling.textContent = hex;
  });
}

function setColour(index, colour) {
  if (!opened || colour < 0) return;
  if (core.setColour(index, colour)) {
    show();
    say(`${swatchName(index)}: ${core.hex(colour)}`);
  }
}

function undo() {
  if (!opened || !core.undo()) return;
  show();
  say('Undone');
}

function redo() {
  if (!opened || !core.redo()) return;
  show();
  say('Redone');
}

// "Module file" names the module that is open, however it came, and nothing else.
function showModuleName() {
  const files = new DataTransfer();
  if (opened) files.items.add(opened.file);
  moduleInput.files = files.files;
}

async function openModule(file, handle = null) {
  if (!core) return;
  // A file of the wrong length is refused before it is read at all.
  let refusal = core.refusalOfLength(file.size);
  let build = 0;
  if (!refusal) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      showModuleName();
      say(`${file.name}: could not be read`);
      return;
    }
    build = core.openModule(bytes);
    if (build) {
      opened = { file, bytes, handle };
    } else {
      refusal = core.refusalOfLength(bytes.length);  // it changed since its size was taken
    }
  }
  showModuleName();
  if (refusal) {
    say(`${file.name}: ${refusal}`);
    return;
  }
  buildSwatches();
  show();
  say(`${file.name}: build ${build}`);
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function moduleBytes() { return core.moduleWith(opened.bytes); }

function downloadModule() {
  if (!opened) return;
  download(moduleBytes(), opened.file.name, 'application/octet-stream');
  say(`${opened.file.name}: downloaded`);
}

// Writes the module back into the file it came from, as the window's Save does: only while the
// file still has its build's length.
async function saveModule() {
  if (!opened || !opened.handle) return;
  const { file: { name }, handle } = opened;
  const bytes = moduleBytes();
  try {
    const current = await handle.getFile();
    if (current.size !== bytes.length) {
      say(`${name}: its length changed after it was read; nothing was written`);
      return;
    }
    const writable = await handle.createWritable({ keepExistingData: false });
    await writable.write(bytes);
    await writable.close();
    say(`${name}: saved`);
  } catch (error) {
    say(`${name}: could not be saved (${error.message || error})`);
  }
}

function baseName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

function listPaletteTypes() {
  paletteTypes = core.paletteTypes();
  formatSelect.replaceChildren(...paletteTypes.map(({ extension, program }) => new Option(`${program} (.${extension})`, extension)));
  paletteInput.accept = [...paletteTypes.map(({ extension }) => `.${extension}`), 'text/plain', 'application/json'].join(',');
}

function exportPalette() {
  if (!opened) return;
  const position = formatSelect.selectedIndex;
  const { extension } = paletteTypes[position];
  const bytes = core.palette(position, opened.file.name);
  const name = `${baseName(opened.file.name)}.${extension}`;
  download(bytes, name, extension === 'json' ? 'application/json' : 'text/plain');
  say(`${name}: exported`);
}

async function importPalette(file) {
  if (!opened) return;
  const limit = core.paletteLimit();
  let bytes;
  try {
    // One byte past the limit is enough for the core to refuse a longer file.
    bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
  } catch {
    say(`${file.name}: could not be read`);
    return;
  }
  const { refusal, changed } = core.importPalette(bytes);
  if (refusal) {
    say(`${file.name}: ${refusal}`);
    return;
  }
  show();
  say(`${file.name}: imported, ${changed} ${changed === 1 ? 'colour' : 'colours'} changed`);
}

function isTextField(element) {
  if (!element) return false;
  if (element.isContentEditable || element.tagName === 'TEXTAREA') return true;
  return element.tagName === 'INPUT' && !['color', 'file', 'button', 'checkbox', 'radio', 'range', 'submit', 'reset'].includes(element.type);
}

function onShortcut(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || isTextField(event.target)) return;
  const key = event.key.toLowerCase();
  if (key === 'z' && !event.shiftKey) undo();
  else if (key === 'y' || (key === 'z' && event.shiftKey)) redo();
  else return;
  event.preventDefault();
}

function moveBetweenSwatches(event) {
  if (!(event.key in arrowMoves) || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
  event.preventDefault();
  swatches[core.indexAfter(Number(event.target.dataset.index), arrowMoves[event.key])].focus();
}

// Tab and Shift+Tab go through the swatches month by month, as in the window. The page takes the
// step itself, as WebKit leaves colour inputs out of its own order (and may name Shift+Tab's key
// "Unidentified", though not its code).
function tabThroughSwatches(event) {
  if ((event.key !== 'Tab' && event.code !== 'Tab') || event.ctrlKey || event.altKey || event.metaKey || !opened) return;
  const position = tabOrder.indexOf(event.target);
  const next = position < 0 ? null : tabOrder[position + (event.shiftKey ? -1 : 1)];
  if (!next) return;
  event.preventDefault();
  next.focus();
}

function focusedSwatch() {
  const index = swatches.indexOf(document.activeElement);
  return opened && index >= 0 ? index : -1;
}

function onCopy(event) {
  const index = focusedSwatch();
  if (index < 0) return;
  const hex = core.hex(core.colour(index));
  event.clipboardData.setData('text/plain', hex);
  event.preventDefault();
  say(`${swatchName(index)}: ${hex} copied`);
}

function onPaste(event) {
  const index = focusedSwatch();
  if (index < 0) return;
  event.preventDefault();
  const colour = core.parseColour(event.clipboardData.getData('text/plain'));
  if (colour < 0) {
    say('The clipboard holds no colour');
    return;
  }
  if (colour === core.colour(index)) say(`${swatchName(index)}: ${core.hex(colour)}`);
  else setColour(index, colour);
}

// A module dropped anywhere on the page opens, wherever it lands.
function onDragOver(event) {
  if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = core ? 'copy' : 'none';
}

function onDrop(event) {
  if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
  event.preventDefault();
  const item = [...event.dataTransfer.items].find((entry) => entry.kind === 'file');
  if (!item) return;
  // Both are taken while the drop lasts: the items are gone once it has been handled.
  const file = item.getAsFile();
  const handle = item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : Promise.resolve(null);
  handle.catch(() => null).then((entry) => openModule(file, entry && entry.kind === 'file' ? entry : null));
}

// Where the browser can write the file it opened, "Module file" asks through its own picker, which
// gives a handle that Save writes through.
async function pickModule(event) {
  event.preventDefault();
  let handle;
  try {
    [handle] = await window.showOpenFilePicker();
  } catch {
    return;  // cancelled
  }
  await openHandle(handle);
}

async function openHandle(handle) {
  try {
    await openModule(await handle.getFile(), handle);
  } catch {
    say(`${handle.name}: could not be read`);
  }
}

// Served as an installed app: a module the system hands over opens as a drop would, and the
// worker keeps the page for use offline. The page from disk has neither.
function connectApp() {
  if ('launchQueue' in window) {
    window.launchQueue.setConsumer(({ files }) => {
      if (files && files.length) openHandle(files[0]);
    });
  }
  // Once the page has loaded, so as not to slow its start.
  if (document.querySelector('link[rel=manifest]') && navigator.serviceWorker) {
    window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
  }
}

function connect() {
  moduleInput.addEventListener('change', () => {
    if (moduleInput.files.length) openModule(moduleInput.files[0]);
  });
  paletteInput.addEventListener('change', () => {
    if (paletteInput.files.length) importPalette(paletteInput.files[0]);
    paletteInput.value = '';
  });
  if (typeof window.showOpenFilePicker === 'function') {
    moduleInput.addEventListener('click', pickModule);
    buttons.save.hidden = false;
  }
  buttons.download.addEventListener('click', downloadModule);
  buttons.save.addEventListener('click', saveModule);
  buttons.undo.addEventListener('click', undo);
  buttons.redo.addEventListener('click', redo);
  buttons.export.addEventListener('click', exportPalette);
  document.addEventListener('keydown', onShortcut);
  document.addEventListener('keydown', tabThroughSwatches);
  document.addEventListener('copy', onCopy);
  document.addEventListener('paste', onPaste);
  document.addEventListener('dragover', onDragOver);
  document.addEventListener('drop', onDrop);
  connectApp();
}

function start() {
  const started = window.prismonthCore;
  if (started.error) {
    say(`The page cannot start: ${started.error.message || started.error}`);
    return;
  }
  core = new Core(started.exports);
  listPaletteTypes();
  connect();
  moduleInput.disabled = false;
  performance.mark('prismonth-ready');  // for the benchmark, in every engine
  say('Choose a module file, or drop one on the page.');
  // The month names come after the first frame: the first use of Intl is slow, and nothing
  // needs them yet.
  requestAnimationFrame(() => setTimeout(buildSwatches, 0));
}

start();
