// The page: opens a module in the browser, shows its 24 colours, and hands back the changed module
// and palettes. Every byte of a module and of a palette is read and written by the core, compiled
// to WebAssembly (page_core.cpp); this script only moves bytes and keeps the history.

const MONTHS = 12;
const FORMATS = { gpl: 0, txt: 1, json: 2 };
const encoder = new TextEncoder();
const byId = (id) => document.getElementById(id);
const moduleInput = byId('module-file');
const paletteInput = byId('palette-file');
const formatSelect = byId('palette-format');
const statusLine = byId('status');
const buttons = { download: byId('download'), save: byId('save'), undo: byId('undo'), redo: byId('redo'), export: byId('export') };

// The core's C functions, with bytes and text carried in and out of its memory.
class Core {
  constructor(exports) {
    this.c = exports;
    this.colourBlock = exports.prismonth_buffer(4 * 2 * MONTHS);
  }

  // Views made afresh: the memory's buffer is replaced whenever it grows.
  get memoryBytes() { return new Uint8Array(this.c.memory.buffer); }
  get memoryWords() { return new Uint32Array(this.c.memory.buffer); }

  // fn(address, length) with a copy of bytes in the core's memory.
  withBytes(bytes, fn) {
    const address = this.c.prismonth_buffer(bytes.length);
    if (!address) throw new Error('out of memory');
    try {
      this.memoryBytes.set(bytes, address);
      return fn(address, bytes.length);
    } finally {
      this.c.prismonth_free(address);
    }
  }

  textBytes() {
    const address = this.c.prismonth_text();
    return this.memoryBytes.slice(address, address + this.c.prismonth_text_size());
  }

  text() { return new TextDecoder().decode(this.textBytes()); }

  putColours(colours) { this.memoryWords.set(colours, this.colourBlock >> 2); }
  takeColours() { return Array.from(this.memoryWords.subarray(this.colourBlock >> 2, (this.colourBlock >> 2) + 2 * MONTHS)); }

  // The refusal of a module of this length, or null when a build has it.
  refusalOfLength(length) { return this.c.prismonth_identify(length) ? null : this.text(); }

  // { build, colours } of a module's bytes, or null for a length no build has.
  readModule(bytes) {
    const build = this.withBytes(bytes, (address, length) => this.c.prismonth_read_module(address, length, this.colourBlock));
    return build ? { build, colours: this.takeColours() } : null;
  }

  // A copy of the module's bytes with colours in its two tables, as a save writes them.
  moduleWith(bytes, colours) {
    this.putColours(colours);
    return this.withBytes(bytes, (address, length) => {
      if (!this.c.prismonth_write_module(address, length, this.colourBlock)) throw new Error('no known build');
      return this.memoryBytes.slice(address, address + length);
    });
  }

  palette(format, colours, moduleName, build) {
    this.putColours(colours);
    this.withBytes(encoder.encode(moduleName), (address, length) =>
      this.c.prismonth_write_palette(format, this.colourBlock, address, length, build));
    return this.textBytes();
  }

  // { colours } of a palette in any format, or { refusal }.
  readPalette(bytes) {
    const taken = this.withBytes(bytes, (address, length) => this.c.prismonth_read_palette(address, length, this.colourBlock));
    return taken ? { colours: this.takeColours() } : { refusal: this.text() };
  }

  paletteLimit() { return this.c.prismonth_palette_limit(); }

  // A colour from text as the window's paste takes it, or -1.
  parseColour(text) {
    return this.withBytes(encoder.encode(text), (address, length) => this.c.prismonth_parse_colour(address, length));
  }

  hex(colour) {
    this.c.prismonth_format_colour(colour);
    return this.text();
  }
}

let core = null;
let opened = null;  // { name, bytes, build, handle } of the module being edited
let history = [];   // the 24 colours after each step, the loaded ones first
let step = 0;
let swatches = [];  // text colours January to December, then context menu colours

const colours = () => history[step];

function say(text) { statusLine.textContent = text; }

function colourValue(colour) {
  // <input type="color"> takes #rrggbb; red is the colour's low byte.
  return '#' + [0, 8, 16].map((shift) => ((colour >> shift) & 0xff).toString(16).padStart(2, '0')).join('');
}

function monthNames() {
  const language = document.documentElement.lang || undefined;
  const format = new Intl.DateTimeFormat(language, { month: 'long', timeZone: 'UTC' });
  return Array.from({ length: MONTHS }, (_, month) => {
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
  const names = monthNames();
  const body = document.querySelector('#colours tbody');
  const made = [];
  names.forEach((name, month) => {
    const row = document.createElement('tr');
    const header = document.createElement('th');
    header.scope = 'row';
    header.textContent = name;
    row.append(header);
    ['text colour', 'context menu colour'].forEach((column, table) => {
      const cell = document.createElement('td');
      const swatch = document.createElement('input');
      swatch.type = 'color';
      swatch.disabled = !opened;
      swatch.setAttribute('aria-label', `${name} ${column}`);
      swatch.dataset.index = String(table * MONTHS + month);
      const code = document.createElement('span');
      code.className = 'code';
      code.setAttribute('aria-hidden', 'true');
      cell.append(swatch, code);
      row.append(cell);
      made[table * MONTHS + month] = swatch;
    });
    body.append(row);
  });
  swatches = made;
  for (const swatch of swatches) {
    swatch.addEventListener('change', () => setColour(Number(swatch.dataset.index), core.parseColour(swatch.value)));
    swatch.addEventListener('keydown', moveBetweenSwatches);
  }
  show();
}

// Shows the colours of the current step and what can be done now.
function show() {
  const loaded = Boolean(opened);
  for (const control of [...swatches, formatSelect, paletteInput, buttons.download, buttons.export]) control.disabled = !loaded;
  buttons.save.disabled = !(loaded && opened.handle);
  buttons.undo.disabled = !(loaded && step > 0);
  buttons.redo.disabled = !(loaded && step + 1 < history.length);
  if (!loaded) return;
  swatches.forEach((swatch, index) => {
    const colour = colours()[index];
    swatch.value = colourValue(colour);
    swatch.nextElementSibling.textContent = core.hex(colour);
  });
}

// A new step of the history, unless it changes no colour; whatever could have been redone goes.
function takeStep(next) {
  if (next.every((colour, index) => colour === colours()[index])) return false;
  history = history.slice(0, step + 1);
  history.push(next);
  step += 1;
  show();
  return true;
}

function setColour(index, colour) {
  if (!opened || colour < 0) return;
  const next = colours().slice();
  next[index] = colour;
  if (takeStep(next)) say(`${swatchName(index)}: ${core.hex(colour)}`);
}

function undo() {
  if (!opened || step === 0) return;
  step -= 1;
  show();
  say('Undone');
}

function redo() {
  if (!opened || step + 1 >= history.length) return;
  step += 1;
  show();
  say('Redone');
}

async function openModule(file, handle = null) {
  if (!core) return;
  // A file of the wrong length is refused before it is read at all.
  let refusal = core.refusalOfLength(file.size);
  let read = null;
  if (!refusal) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      say(`${file.name}: could not be read`);
      return;
    }
    read = core.readModule(bytes);
    if (read) {
      opened = { name: file.name, bytes, build: read.build, handle };
    } else {
      refusal = core.refusalOfLength(bytes.length);  // it changed since its size was taken
    }
  }
  if (refusal) {
    say(`${file.name}: ${refusal}`);
    return;
  }
  history = [read.colours];
  step = 0;
  buildSwatches();
  show();
  say(`${file.name}: build ${read.build}`);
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

function moduleBytes() { return core.moduleWith(opened.bytes, colours()); }

function downloadModule() {
  if (!opened) return;
  download(moduleBytes(), opened.name, 'application/octet-stream');
  say(`${opened.name}: downloaded`);
}

// Writes the module back into the file it came from, as the window's Save does: only while the
// file still has its build's length.
async function saveModule() {
  if (!opened || !opened.handle) return;
  const { name, handle } = opened;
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

function exportPalette() {
  if (!opened) return;
  const format = formatSelect.value;
  const bytes = core.palette(FORMATS[format], colours(), opened.name, opened.build);
  const name = `${baseName(opened.name)}.${format}`;
  download(bytes, name, format === 'json' ? 'application/json' : 'text/plain');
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
  const palette = core.readPalette(bytes);
  if (palette.refusal) {
    say(`${file.name}: ${palette.refusal}`);
    return;
  }
  const changed = palette.colours.filter((colour, index) => colour !== colours()[index]).length;
  takeStep(palette.colours);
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

// Up and Down by month, Left and Right between the two tables, as in the window.
function moveBetweenSwatches(event) {
  const index = Number(event.target.dataset.index);
  const table = Math.floor(index / MONTHS);
  const month = index % MONTHS;
  const moves = {
    ArrowUp: table * MONTHS + Math.max(month - 1, 0),
    ArrowDown: table * MONTHS + Math.min(month + 1, MONTHS - 1),
    ArrowLeft: month,
    ArrowRight: MONTHS + month,
  };
  if (!(event.key in moves) || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
  event.preventDefault();
  swatches[moves[event.key]].focus();
}

function focusedSwatch() {
  const index = swatches.indexOf(document.activeElement);
  return opened && index >= 0 ? index : -1;
}

function onCopy(event) {
  const index = focusedSwatch();
  if (index < 0) return;
  event.clipboardData.setData('text/plain', core.hex(colours()[index]));
  event.preventDefault();
  say(`${swatchName(index)}: ${core.hex(colours()[index])} copied`);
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
  if (colour === colours()[index]) say(`${swatchName(index)}: ${core.hex(colour)}`);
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
  try {
    await openModule(await handle.getFile(), handle);
  } catch (error) {
    say(`${handle.name}: could not be read`);
  }
}

function connect() {
  moduleInput.addEventListener('change', () => {
    if (moduleInput.files.length) openModule(moduleInput.files[0]);
    moduleInput.value = '';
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
  document.addEventListener('copy', onCopy);
  document.addEventListener('paste', onPaste);
  document.addEventListener('dragover', onDragOver);
  document.addEventListener('drop', onDrop);
}

function start() {
  const started = window.prismonthCore;
  if (started.error) {
    say(`The page cannot start: ${started.error.message || started.error}`);
    return;
  }
  core = new Core(started.exports);
  connect();
  moduleInput.disabled = false;
  say('Choose a module file, or drop one on the page.');
  // The month names come after the first frame: the first use of Intl is slow, and nothing
  // needs them yet.
  requestAnimationFrame(() => setTimeout(buildSwatches, 0));
}

start();
