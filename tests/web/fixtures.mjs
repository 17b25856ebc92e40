// Module files made by the tests, and the command-line tool that tells what the window would write.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = fileURLToPath(new URL('../..', import.meta.url));
export const cliPath = process.env.PRISMONTH_CLI || join(root, 'build/native/prismonth-cli');

// Each known build: its length and the offsets of its text and context tables.
export const builds = {
  1: { length: 344956, text: 227048, context: 226892 },
  2: { length: 344436, text: 227200, context: 227044 },
};

// mulberry32: a small seeded generator, the same sequence on every machine.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Seeded bytes of the build's length; in the two tables a quarter of the floats are any bit pattern
// at all (not-a-number, infinities, huge and tiny values), the rest near 0 to 1, where the bytes
// change with every step of 1/255.
export function moduleBytes(build, seed) {
  const { length, text, context } = builds[build];
  const random = generator(seed);
  const bytes = Buffer.alloc(length);
  for (let i = 0; i < length; i++) bytes[i] = Math.floor(random() * 256);
  for (const offset of [text, context]) {
    for (let component = 0; component < 36; component++) {
      const at = offset + 4 * component;
      if (random() < 0.25) continue;
      bytes.writeFloatLE(-0.05 + 1.1 * random(), at);
    }
  }
  return bytes;
}

// A module of the build whose 72 floats are all from 0 to 1 but two entries' components: January's
// text colour stores 2.0, a NaN and -1.0 (shown as #FF0000), December's context colour 1.0,
// +infinity and the least float above 0 (shown as #FFFF00), as the bytes of their floats.
export function moduleStoringOutOfRange(build, seed) {
  const { text, context } = builds[build];
  const bytes = moduleBytes(build, seed);
  for (const offset of [text, context]) {
    for (let component = 0; component < 36; component++) bytes.writeFloatLE(component / 35, offset + 4 * component);
  }
  Buffer.from([0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xc0, 0x7f, 0x00, 0x00, 0x80, 0xbf]).copy(bytes, text);
  Buffer.from([0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x80, 0x7f, 0x01, 0x00, 0x00, 0x00]).copy(bytes, context + 11 * 12);
  return bytes;
}

export class Folder {
  constructor() { this.path = mkdtempSync(join(tmpdir(), 'prismonth-page-')); }
  file(name, contents) {
    const path = join(this.path, name);
    writeFileSync(path, contents);
    return path;
  }
  remove() { rmSync(this.path, { recursive: true, force: true }); }
}

// prismonth-cli's standard output as bytes; it throws with the tool's standard error on a failure.
export function cli(...args) {
  return execFileSync(cliPath, args, { stdio: ['ignore', 'pipe', 'pipe'] });
}

// The refusal prismonth-cli prints for the arguments, without its "prismonth-cli: PATH: " start.
export function cliRefusal(path, ...args) {
  try {
    cli(...args);
  } catch (error) {
    const message = error.stderr.toString();
    const start = `prismonth-cli: ${path}: `;
    if (!message.startsWith(start)) throw new Error(`unexpected message: ${message}`);
    return message.slice(start.length).trimEnd();
  }
  throw new Error(`prismonth-cli ${args.join(' ')} succeeded`);
}

// What the window's Save writes into a copy of the module after the given step: set assignments
// (such as "jan.text=#1E90FF") or an imported palette.
export function savedByCli(folder, module, { set = [], palette = null } = {}) {
  const copy = folder.file(`saved-${Math.random().toString(36).slice(2)}.prx`, module);
  if (palette) cli('import', copy, palette);
  // A Save writes all 24 colours even when none changed: "set" with the colour already there does.
  else cli('set', copy, ...(set.length ? set : ['jan.text=' + cliColours(copy).text.january]));
  return readFileSync(copy);
}

// The 24 colours as prismonth-cli exports them in JSON.
export function cliColours(path) {
  return JSON.parse(cli('export', path, '--format', 'json').toString());
}
