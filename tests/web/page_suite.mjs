// The page in a real browser, each test written once for every engine (engines.mjs): every byte
// it hands over is compared with what prismonth-cli, built natively from the same core, writes for
// the same steps. pageSuite(name) declares the tests for one engine; each engine's file runs them.

import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { engineLacks, launch } from './engines.mjs';
import { decodePng } from './png.mjs';
import { serveFolder } from './server.mjs';
import { Folder, builds, cli, cliColours, cliRefusal, moduleBytes, root, savedByCli } from './fixtures.mjs';

const pageFolder = join(root, 'build/web');
const version = readFileSync(join(root, 'CMakeLists.txt'), 'utf8').match(/project\(Prismonth VERSION (\d+\.\d+\.\d+)/)[1];
const singleFile = join(pageFolder, `Prismonth-${version}-web.html`);
const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
  'November', 'December'];
const lengths = '(build 1 has 344956 bytes, build 2 has 344436 bytes)';
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls fn in the page until it gives something true, or gives up after timeout ms.
async function waitFor(page, fn, arg, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value || Date.now() > end) return value;
    await wait(40);
  }
}

const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);

async function statusIs(page, text) {
  await waitFor(page, (expected) => document.getElementById('status').textContent === expected, text);
  assert.equal(await statusText(page), text);
}

// Keeps what the page hands to a download: the name its link gives and the bytes of the blob
// behind it, taken at the link's click, which goes no further.
function captureDownloads() {
  window.capturedDownloads = [];
  const blobs = new Map();
  const create = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = create.call(URL, blob);
    blobs.set(url, blob);
    return url;
  };
  document.addEventListener('click', (event) => {
    const link = event.target.closest && event.target.closest('a[download]');
    if (!link) return;
    event.preventDefault();
    window.capturedDownloads.push({ name: link.download, blob: blobs.get(link.href) });
  }, true);
}

async function takeCapturedDownload() {
  const taken = window.capturedDownloads.shift();
  if (!taken) return null;
  const bytes = new Uint8Array(await taken.blob.arrayBuffer());
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return { name: taken.name, type: taken.blob.type, base64: btoa(text) };
}

// Sets a swatch as the colour chooser does: its value, then input and change.
function fillColour([label, value]) {
  const swatch = document.querySelector(`[aria-label="${label}"]`);
  swatch.value = value;
  swatch.dispatchEvent(new Event('input', { bubbles: true }));
  swatch.dispatchEvent(new Event('change', { bubbles: true }));
}

// The name of the focused control: its aria-label, or the text of its label, or its own.
function focusedName() {
  const element = document.activeElement;
  if (!element || element === document.body) return 'body';
  return element.getAttribute('aria-label') || element.labels?.[0]?.textContent || element.textContent;
}

// WCAG's contrast of two colours as getComputedStyle gives them.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((value) => {
      const channel = value / 255;
      return channel <= 0.04045 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

const axeSource = readFileSync(join(root, 'node_modules/axe-core/axe.min.js'), 'utf8');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21aa', 'wcag22aa', 'best-practice'];

export function pageSuite(engine) {
  let server;
  let browser;
  let folder;

  before(async () => {
    server = await serveFolder(pageFolder);
    browser = await launch(engine);
    folder = new Folder();
  });

  after(async () => {
    await browser?.close();
    await server?.close();
    folder?.remove();
  });

  // Every page a test opened is closed after it, passed or failed: WebKit's driver holds one at a
  // time.
  const pages = new Set();
  async function newPage(options = {}) {
    const page = await (options.browser ?? browser).newPage(options);
    const close = page.close;
    page.close = async () => {
      if (pages.delete(page)) await close();
    };
    pages.add(page);
    return page;
  }
  afterEach(async () => {
    for (const page of [...pages]) await page.close().catch(() => {});
  });

  // A step this engine cannot take: the test says so, by name, and leaves it out.
  const unless = (feature) => (engineLacks(engine, feature) ? { skip: engineLacks(engine, feature) } : {});

  // A fresh page, ready for a module, whose downloads are kept to be read.
  async function openPage(url = `${server.origin}/index.html`, options = {}) {
    const page = await newPage(options);
    await page.goto(url);
    await waitFor(page, () => !document.getElementById('module-file').disabled, undefined, 10000);
    if (options.capture !== false) await page.evaluate(captureDownloads);
    page.download = async (selector) => {
      await page.click(selector);
      await waitFor(page, () => window.capturedDownloads.length > 0);
      const taken = await page.evaluate(takeCapturedDownload);
      assert.ok(taken, `no download from ${selector}`);
      return { name: taken.name, type: taken.type, bytes: Buffer.from(taken.base64, 'base64') };
    };
    page.downloadModule = () => page.download('#download');
    page.fill = (label, value) => page.evaluate(fillColour, [label, value]);
    page.isDisabled = (selector) => page.evaluate((chosen) => document.querySelector(chosen).disabled, selector);
    // What the page fetched, from any origin: nothing but the page itself is ever asked for.
    page.fetched = () => page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name)
      .filter((name) => !name.startsWith('blob:') && !name.startsWith('data:')));
    return page;
  }

  async function openModule(page, path, status) {
    await page.setFiles('#module-file', path);
    await statusIs(page, status);
  }

  const shownName = (page) => page.evaluate(() => document.getElementById('module-file').files[0]?.name ?? null);

  async function shownColours(page) {
    return page.evaluate((names) => {
      const colours = {};
      for (const [table, column] of [['text', 'text colour'], ['context', 'context menu colour']]) {
        colours[table] = {};
        for (const month of names) {
          colours[table][month.toLowerCase()] = document.querySelector(`[aria-label="${month} ${column}"]`).value.toUpperCase();
        }
      }
      return colours;
    }, months);
  }

  const moduleFile = (build, seed) => folder.file(`build${build}-${seed}-vshmain.prx`, moduleBytes(build, seed));

  for (const build of [1, 2]) {
    describe(`a module of build ${build}`, () => {
      test('opens through "Module file", shows the colours the window shows and names the module', async () => {
        const module = moduleFile(build, 10 + build);
        const page = await openPage();
        assert.equal(await shownName(page), null);
        await openModule(page, module, `${module.split('/').pop()}: build ${build}`);
        const expected = cliColours(module);
        assert.deepEqual(await shownColours(page), { text: expected.text, context: expected.context });
        assert.equal(await shownName(page), module.split('/').pop());
        assert.deepEqual(await page.errors(), []);
        await page.close();
      });

      test('downloads what Save writes after each change, undo and redo', async () => {
        const bytes = moduleBytes(build, 20 + build);
        const module = folder.file(`edit${build}.prx`, bytes);
        const page = await openPage();
        await openModule(page, module, `edit${build}.prx: build ${build}`);

        let saved = await page.downloadModule();
        assert.equal(saved.name, `edit${build}.prx`);
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes)), 'the unchanged module');

        await page.fill('January text colour', '#1e90ff');
        await page.fill('December context menu colour', '#ffc800');
        await page.fill('July text colour', '#ffcc00');
        const steps = ['jan.text=#1E90FF', 'dec.context=#FFC800', 'jul.text=#FFCC00'];
        saved = await page.downloadModule();
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps })), 'after three changes');

        await page.click('#undo');
        await page.press('Control+z');
        saved = await page.downloadModule();
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps.slice(0, 1) })), 'after two undos');

        await page.press('Control+y');
        saved = await page.downloadModule();
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps.slice(0, 2) })), 'after Ctrl+Y');

        await page.click('#redo');
        assert.equal(await page.isDisabled('#redo'), true);
        await page.press('Control+z');
        await page.press('Control+Shift+z');
        saved = await page.downloadModule();
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps })), 'after Redo and Ctrl+Shift+Z');

        // A change after an undo drops what could have been redone.
        await page.press('Control+z');
        await page.fill('March text colour', '#000000');
        assert.equal(await page.isDisabled('#redo'), true);
        saved = await page.downloadModule();
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: [...steps.slice(0, 2), 'mar.text=#000000'] })));
        await page.close();
      });

      test('exports each palette format byte for byte as prismonth-cli export', async () => {
        const module = folder.file(`export${build}.prx`, moduleBytes(build, 30 + build));
        const page = await openPage();
        await openModule(page, module, `export${build}.prx: build ${build}`);
        for (const format of ['gpl', 'txt', 'json']) {
          await page.evaluate((value) => {
            const select = document.getElementById('palette-format');
            select.value = value;
            select.dispatchEvent(new Event('change', { bubbles: true }));
          }, format);
          const exported = await page.download('#export');
          assert.equal(exported.name, `export${build}.${format}`);
          assert.ok(exported.bytes.equals(cli('export', module, '--format', format)), format);
        }
        await page.close();
      });
    });
  }

  // A palette of each format, as another tool might write it: its colours differ from any module's.
  const palettes = {
    'theme.gpl': ['GIMP Palette', 'Name: theme', 'Columns: 12', '#', ...Array.from({ length: 24 },
      (_, i) => `${(i * 10) % 256} ${(i * 37) % 256} ${255 - i}\tcolour ${i}`)].join('\n') + '\n',
    'theme.txt': ['; a Paint.NET palette', ...Array.from({ length: 24 },
      (_, i) => `FF${(i * 11).toString(16).padStart(2, '0')}80${(255 - 3 * i).toString(16).padStart(2, '0')}`)].join('\r\n'),
    'theme.json': `\uFEFF${JSON.stringify({
      text: Object.fromEntries(months.map((month, i) => [month.slice(0, 3), `#${(i * 20).toString(16).padStart(2, '0')}1020`])),
      context: Object.fromEntries(months.map((month, i) => [String(i + 1), `rgb(${i}, ${2 * i}, ${3 * i})`])),
    }, null, 1)}`,
  };

  describe('palettes', () => {
    test('an import of each format is what prismonth-cli import writes, one step to undo', async () => {
      const page = await openPage();
      for (const build of [1, 2]) {
        const bytes = moduleBytes(build, 40 + build);
        const module = folder.file(`import${build}.prx`, bytes);
        await openModule(page, module, `import${build}.prx: build ${build}`);
        for (const [name, text] of Object.entries(palettes)) {
          const palette = folder.file(name, text);
          await page.setFiles('#palette-file', palette);
          await waitFor(page, (file) => document.getElementById('status').textContent.startsWith(`${file}: imported`), name);
          const saved = await page.downloadModule();
          assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { palette })), `${name} into build ${build}`);
          await page.press('Control+z');
          assert.ok((await page.downloadModule()).bytes.equals(savedByCli(folder, bytes)), `${name} undone`);
        }
      }
      await page.close();
    });

    test('a refused palette says what prismonth-cli says and changes nothing', async () => {
      const module = folder.file('refuse.prx', moduleBytes(1, 50));
      const refused = {
        'short.gpl': palettes['theme.gpl'].split('\n').slice(0, 20).join('\n'),
        'bad.gpl': palettes['theme.gpl'].replace('20 74 253', '20 256 253'),
        'bad.txt': '; x\nFF00000\n',
        'bad.json': '{\n  "text": {,\n}',
        'overflow.json': '{"text": {"jan": 1e999}, "context": {}}',
        'month.json': palettes['theme.json'].replace('"Mar"', '"Marsh"'),
        'array.json': ' ["#FF0000", "#00FF00"]',
        'hello.gpl': 'hello\n',
        'long.txt': `; ${'x'.repeat(1024 * 1024)}\n`,
      };
      const page = await openPage();
      await openModule(page, module, 'refuse.prx: build 1');
      await page.fill('May text colour', '#102030');
      const before = (await page.downloadModule()).bytes;
      for (const [name, text] of Object.entries(refused)) {
        const palette = folder.file(name, text);
        const refusal = cliRefusal(palette, 'import', module, palette, '--dry-run');
        await page.setFiles('#palette-file', palette);
        await statusIs(page, `${name}: ${refusal}`);
      }
      assert.ok((await page.downloadModule()).bytes.equals(before));
      await page.press('Control+z');
      assert.equal(await page.isDisabled('#undo'), true, 'no step was taken');
      await page.close();
    });

    test('a JSON palette that is an array is refused as JSON', async () => {
      const page = await openPage();
      await openModule(page, moduleFile(2, 55), 'build2-55-vshmain.prx: build 2');
      await page.setFiles('#palette-file', folder.file('list.json', '[{"text": {}, "context": {}}]'));
      await statusIs(page, 'list.json: expected a JSON object with "text" and "context", each an object of months and colours');
      await page.close();
    });
  });

  describe('the page', () => {
    test('keeps every control but "Module file" disabled until a module is open, and lists the formats', async () => {
      const page = await openPage();
      for (const id of ['download', 'undo', 'redo', 'export', 'palette-format', 'palette-file']) {
        assert.equal(await page.isDisabled(`#${id}`), true, id);
      }
      await waitFor(page, () => document.querySelectorAll('input[type=color]').length === 24);
      assert.equal(await page.evaluate(() => document.querySelectorAll('input[type=color]:disabled').length), 24);
      assert.deepEqual(await page.evaluate(() => [...document.getElementById('palette-format').options].map((o) => [o.value, o.text])),
        [['gpl', 'GIMP (.gpl)'], ['txt', 'Paint.NET (.txt)'], ['json', 'JSON (.json)']]);
      await openModule(page, moduleFile(1, 60), 'build1-60-vshmain.prx: build 1');
      assert.equal(await page.evaluate(() => document.querySelectorAll('input[type=color]:enabled').length), 24);
      assert.equal(await page.isDisabled('#undo'), true);
      assert.equal(await page.isDisabled('#download'), false);
      await page.close();
    });

    test('moves between the swatches with the arrow keys as the window does', async () => {
      const page = await openPage();
      await openModule(page, moduleFile(2, 62), 'build2-62-vshmain.prx: build 2');
      await page.evaluate(() => document.querySelector('[aria-label="January text colour"]').focus());
      const moves = [
        ['ArrowUp', 'January text colour'],  // the edge holds
        ['ArrowLeft', 'January text colour'],
        ['ArrowDown', 'February text colour'],
        ['ArrowRight', 'February context menu colour'],
        ['ArrowRight', 'February context menu colour'],
        ['ArrowDown', 'March context menu colour'],
        ['ArrowLeft', 'March text colour'],
      ];
      for (const [key, name] of moves) {
        await page.press(key);
        assert.equal(await page.evaluate(focusedName), name, key);
      }
      for (let i = 0; i < 12; i++) await page.press('ArrowDown');
      assert.equal(await page.evaluate(focusedName), 'December text colour');
      await page.press('ArrowRight');
      assert.equal(await page.evaluate(focusedName), 'December context menu colour');
      await page.close();
    });

    test('reaches every control with Tab, and works them from the keyboard', async () => {
      const page = await openPage();
      await openModule(page, moduleFile(1, 65), 'build1-65-vshmain.prx: build 1');
      await page.fill('January text colour', '#010203');  // so that Undo is enabled
      await page.evaluate(() => document.activeElement?.blur());
      // Month by month through the swatches, as in the window; Redo is disabled, and so is Save,
      // where there is one.
      const order = ['Module file', ...months.flatMap((month) => [`${month} text colour`, `${month} context menu colour`]),
        'Download module', 'Undo', 'Palette format', 'Export palette', 'Import palette'];
      const reached = [];
      for (let i = 0; i < order.length; i++) {
        await page.press('Tab');
        reached.push(await page.evaluate(focusedName));
      }
      assert.deepEqual(reached, order);
      const back = [];
      for (let i = 1; i < order.length; i++) {
        await page.press('Shift+Tab');
        back.push(await page.evaluate(focusedName));
      }
      assert.deepEqual(back, order.slice(0, -1).reverse());

      await page.evaluate(() => document.getElementById('undo').focus());
      await page.press('Enter');
      await statusIs(page, 'Undone');
      await page.evaluate(() => document.getElementById('palette-format').focus());
      await page.press('ArrowDown');
      await waitFor(page, () => document.getElementById('palette-format').value === 'txt', undefined, 1000);
      assert.equal(await page.evaluate(() => document.getElementById('palette-format').value), 'txt');
      await page.evaluate(() => document.getElementById('export').focus());
      await page.press('Space');
      await waitFor(page, () => window.capturedDownloads.length > 0);
      assert.equal((await page.evaluate(takeCapturedDownload)).name, 'build1-65-vshmain.txt');
      await page.close();
    });

    test('moves the focus on when the focused button becomes disabled', async () => {
      const page = await openPage();
      await openModule(page, moduleFile(1, 67), 'build1-67-vshmain.prx: build 1');
      await page.fill('April text colour', '#111111');
      await page.fill('April text colour', '#222222');
      await page.evaluate(() => document.getElementById('undo').focus());
      await page.press('Enter');
      assert.equal(await page.evaluate(focusedName), 'Undo', 'Undo is still enabled after one step back');
      await page.press('Enter');
      assert.equal(await page.isDisabled('#undo'), true);
      assert.equal(await page.evaluate(focusedName), 'Redo', 'from a disabled Undo to Redo');
      await page.press('Enter');
      await page.press('Enter');
      assert.equal(await page.isDisabled('#redo'), true);
      assert.equal(await page.evaluate(focusedName), 'Undo', 'from a disabled Redo to Undo');
      await page.close();
    });

    test('says why the core did not start and keeps every control disabled', unless('initScript'), async () => {
      const page = await newPage({
        initScript: () => { WebAssembly.Instance = function Instance() { throw new Error('no wasm here'); }; },
      });
      await page.goto(`${server.origin}/index.html`);
      await waitFor(page, () => document.getElementById('status').textContent !== 'Loading…');
      assert.equal(await statusText(page), 'The page cannot start: no wasm here');
      assert.equal(await page.evaluate(() => document.querySelectorAll('input:enabled, button:enabled, select:enabled').length), 0);
      assert.equal(await page.evaluate(() => document.querySelectorAll('input[type=color]').length), 0);
      await page.close();
    });

    test('without scripts says that it needs them', unless('scriptsOff'), async () => {
      const page = await newPage();
      await page.raw.setJavaScriptEnabled(false);
      await page.goto(`${server.origin}/index.html`);
      // The driver's own scripts still run.
      const [warning, disabled, status] = await page.evaluate(() => [document.querySelector('noscript p')?.textContent,
        document.getElementById('module-file').disabled, document.getElementById('status').textContent]);
      assert.match(warning ?? '', /^Prismonth needs JavaScript/);
      assert.equal(disabled, true);
      assert.equal(status, 'Loading…');
      await page.close();
    });

    test('refuses a file of another length, says so in the same words as prismonth-cli, and keeps its module', async () => {
      const bytes = moduleBytes(1, 70);
      const module = folder.file('kept.prx', bytes);
      const page = await openPage();
      const tiny = folder.file('tiny.prx', Buffer.alloc(1000));
      await openModule(page, tiny, `tiny.prx: 1000 bytes is no known build of the module ${lengths}`);
      assert.equal(await page.isDisabled('#download'), true);
      assert.equal(await shownName(page), null, 'no module is named');
      await openModule(page, module, 'kept.prx: build 1');
      await page.fill('April context menu colour', '#abcdef');
      const wrong = [[0, '0 bytes'], [1, '1 byte'], [2, '2 bytes'], [builds[1].length + 1, '344957 bytes'], [builds[2].length - 1, '344435 bytes']];
      for (const [length, size] of wrong) {
        const path = folder.file(`wrong${length}.prx`, Buffer.alloc(length, 1));
        await openModule(page, path, `wrong${length}.prx: ${size} is no known build of the module ${lengths}`);
        assert.equal(await statusText(page), `wrong${length}.prx: ${cliRefusal(path, 'show', path)}`);
        assert.equal(await shownName(page), 'kept.prx', 'the open module is still named');
      }
      const saved = await page.downloadModule();
      assert.equal(saved.name, 'kept.prx');
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: ['apr.context=#ABCDEF'] })));
      await page.close();
    });

    // Through the system's clipboard, with the keys: a text is put on it from a text field the
    // test adds for the purpose, and what a swatch copies is pasted into one.
    test('copies a focused swatch as #RRGGBB and pastes every colour text the window takes', unless('clipboardKeys'), async () => {
      const module = folder.file('paste.prx', moduleBytes(2, 80));
      const page = await openPage();
      await openModule(page, module, 'paste.prx: build 2');
      const label = 'June text colour';
      const focusSwatch = () => page.evaluate((name) => document.querySelector(`[aria-label="${name}"]`).focus(), label);
      const field = (text) => page.evaluate((value) => {
        const area = document.createElement('textarea');
        area.value = value;
        document.body.prepend(area);
        area.select();
        area.focus();
      }, text);
      const takeField = () => page.evaluate(() => {
        const area = document.querySelector('textarea');
        area.remove();
        return area.value;
      });

      await page.fill(label, '#0a0b0c');
      await focusSwatch();
      await page.press('Control+c');
      await statusIs(page, 'June text colour: #0A0B0C copied');
      await field('');
      await page.press('Control+v');
      assert.equal(await takeField(), '#0A0B0C');

      const paste = async (text) => {
        await field(text);
        await page.press('Control+c');
        await takeField();
        await focusSwatch();
        await page.press('Control+v');
        return page.evaluate(() => document.activeElement.value);
      };
      const pastes = [
        ['#1E90FF', '#1e90ff'], ['  1e90ff\n', '#1e90ff'], ['#FC0', '#ffcc00'], ['rgb(30, 144, 255)', '#1e90ff'],
        ['RGB( 1 , 2 , 3 )', '#010203'], ['30 144 255', '#1e90ff'], ['0,0,0', '#000000'], ['255 255 255', '#ffffff'],
      ];
      for (const [text, value] of pastes) {
        await page.fill(label, '#123456');
        assert.equal(await paste(text), value, JSON.stringify(text));
      }
      for (const text of ['hello', '#12345', '256 0 0', '1 2', 'rgb(1, 2)']) {
        assert.equal(await paste(text), '#ffffff', JSON.stringify(text));
        assert.equal(await statusText(page), 'The clipboard holds no colour');
      }
      await page.close();
    });

    test('opens a module dropped anywhere on the page and names it', async () => {
      const bytes = moduleBytes(2, 90);
      const page = await openPage();
      await page.evaluate((data) => {
        const dropped = new DataTransfer();
        dropped.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], 'dropped.prx'));
        const target = document.querySelector('h1');
        for (const type of ['dragenter', 'dragover', 'drop']) {
          target.dispatchEvent(new DragEvent(type, { dataTransfer: dropped, bubbles: true, cancelable: true }));
        }
      }, bytes.toString('base64'));
      await statusIs(page, 'dropped.prx: build 2');
      assert.equal(await shownName(page), 'dropped.prx');
      assert.ok((await page.downloadModule()).bytes.equals(savedByCli(folder, bytes)));
      await page.close();
    });

    test('saves through the File System Access API with the bytes Download gives', unless('fileSystemAccess'), async () => {
      const bytes = moduleBytes(1, 100);
      // A handle the picker would give: the file's bytes in, what is written kept. The page
      // itself may fetch nothing, so the bytes come inline.
      const initScript = `
        window.showOpenFilePicker = async () => {
          const data = Uint8Array.from(atob('${bytes.toString('base64')}'), (c) => c.charCodeAt(0));
          return [{
            kind: 'file', name: 'picked.prx',
            getFile: async () => new File([data], 'picked.prx'),
            createWritable: async () => {
              const parts = [];
              return { write: async (part) => parts.push(part), close: async () => { window.savedBytes = Array.from(parts[0]); } };
            },
          }];
        };`;
      const page = await openPage(undefined, { initScript });
      assert.equal(await page.evaluate(() => document.getElementById('save').hidden), false);
      await page.click('#module-file');
      await statusIs(page, 'picked.prx: build 1');
      assert.equal(await shownName(page), 'picked.prx');
      await page.fill('October text colour', '#fedcba');
      await page.click('#save');
      await statusIs(page, 'picked.prx: saved');
      const written = Buffer.from(await page.evaluate(() => window.savedBytes));
      assert.ok(written.equals(savedByCli(folder, bytes, { set: ['oct.text=#FEDCBA'] })));
      assert.ok(written.equals((await page.downloadModule()).bytes));
      await page.close();
    });

    test('downloads into the browser\'s download folder the bytes Save writes', unless('downloadFolder'), async () => {
      const bytes = moduleBytes(2, 105);
      const downloads = mkdtempSync(join(folder.path, 'downloads-'));
      const page = await openPage(undefined, { downloadPath: downloads, capture: false });
      await openModule(page, folder.file('real.prx', bytes), 'real.prx: build 2');
      await page.fill('May context menu colour', '#405060');
      await page.click('#download');
      for (let tries = 0; tries < 100 && !readdirSync(downloads).includes('real.prx'); tries++) await wait(50);
      assert.deepEqual(readdirSync(downloads), ['real.prx']);
      assert.ok(readFileSync(join(downloads, 'real.prx')).equals(savedByCli(folder, bytes, { set: ['may.context=#405060'] })));
      await page.close();
    });

    // The served page fetches its worker where the engine keeps one, and the worker its own
    // files; the page from disk asks for nothing (below).
    test('fetches nothing but its own worker, from any origin, before or after it is ready', async () => {
      const page = await openPage();
      await openModule(page, moduleFile(2, 110), 'build2-110-vshmain.prx: build 2');
      await page.evaluate(() => { document.getElementById('palette-format').value = 'json'; });
      await page.download('#export');
      await page.downloadModule();
      await wait(200);
      const fetched = await page.fetched();
      assert.deepEqual(fetched.filter((url) => url !== `${server.origin}/service-worker.js`), [], JSON.stringify(fetched));
      await page.close();
    });
  });

  describe('layout and access', () => {
    // 320 px is the narrowest a page must fit; WebKit's window cannot be made as narrow as that.
    test('scrolls no way but down from 320 px wide, before and after a module opens', async () => {
      const page = await openPage(undefined, { width: 320, height: 640 });
      const widths = async () => page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
      const [before, viewport] = await widths();
      if (browser.lacks('narrowWindow')) assert.ok(viewport > 320, `${browser.lacks('narrowWindow')}: ${viewport} px`);
      else assert.equal(viewport, 320);
      assert.ok(before <= viewport, `${before} px of ${viewport} before a module`);
      for (const width of [320, 390, 600]) {
        await page.resize(width, 800);
        await openModule(page, moduleFile(1, 120 + width), `build1-${120 + width}-vshmain.prx: build 1`);
        const [after, inner] = await widths();
        assert.ok(after <= inner, `${after} px of ${inner} once a module is open`);
      }
      await page.close();
    });

    test('moves no column when a module opens', async () => {
      const page = await openPage();
      await waitFor(page, () => document.querySelectorAll('input[type=color]').length === 24);
      const headers = () => page.evaluate(() => [...document.querySelectorAll('#colours thead th, [aria-label="January text colour"]')]
        .map((cell) => { const { left, width } = cell.getBoundingClientRect(); return [left, width]; }));
      const before = await headers();
      await openModule(page, moduleFile(2, 125), 'build2-125-vshmain.prx: build 2');
      // Within what text measures to, well under a pixel.
      (await headers()).forEach(([left, width], index) => {
        assert.ok(Math.abs(left - before[index][0]) < 0.1 && Math.abs(width - before[index][1]) < 0.1,
          `cell ${index}: ${[left, width]}, before ${before[index]}`);
      });
      await page.close();
    });

    test('shows the status line after an open and a refusal, on a phone and in a short window', async () => {
      for (const [width, height] of [[390, 844], [1280, 730]]) {
        const page = await openPage(undefined, { width, height });
        const inView = () => page.evaluate(() => {
          const { top, bottom } = document.getElementById('status').getBoundingClientRect();
          return top >= 0 && bottom <= window.innerHeight + 0.5;  // as the engine rounds
        });
        await openModule(page, moduleFile(1, 130), 'build1-130-vshmain.prx: build 1');
        assert.ok(await inView(), `after an open at ${width}x${height}`);
        await openModule(page, folder.file('odd.prx', Buffer.alloc(3)), `odd.prx: 3 bytes is no known build of the module ${lengths}`);
        assert.ok(await inView(), `after a refusal at ${width}x${height}`);
        await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
        await page.setFiles('#palette-file', folder.file('no.gpl', 'no\n'));
        await waitFor(page, () => document.getElementById('status').textContent.startsWith('no.gpl: '));
        assert.ok(await inView(), `after a palette's refusal at ${width}x${height}`);
        assert.equal(await page.evaluate(() => document.getElementById('status').getAttribute('role')), 'status');
        await page.close();
      }
    });

    test('shows no colour in the swatches until a module is open', async () => {
      const page = await openPage(undefined, { width: 800, height: 900 });
      await waitFor(page, () => document.querySelectorAll('input[type=color]').length === 24);
      // A point inside each swatch's colour, above the line that strikes an empty swatch through
      // from corner to corner: in the screenshot's pixels.
      const middles = () => page.evaluate(() => [...document.querySelectorAll('input[type=color]')].map((swatch) => {
        const { left, top, width, height } = swatch.getBoundingClientRect();
        return [Math.round((left + 3 * width / 4) * devicePixelRatio), Math.round((top + 0.4 * height) * devicePixelRatio)];
      }));
      const pixels = async () => {
        const shot = decodePng(await page.screenshot());
        return (await middles()).map(([x, y]) => shot.at(x, y)).filter((_, index) => index % 4 === 0);
      };
      const background = decodePng(await page.screenshot()).at(2, 2);
      for (const pixel of await pixels()) assert.deepEqual(pixel, background, 'an empty swatch shows the page, not black');
      const black = Buffer.from(moduleBytes(1, 135));
      for (const offset of [builds[1].text, builds[1].context]) black.fill(0, offset, offset + 144);
      await openModule(page, folder.file('black.prx', black), 'black.prx: build 1');
      for (const pixel of await pixels()) assert.ok(pixel.every((channel) => channel < 16), `a black colour shows black: ${pixel}`);
      await page.close();
    });

    for (const scheme of ['light', 'dark']) {
      describe(`in the ${scheme} scheme`, () => {
        let schemed;
        before(async () => { schemed = scheme === 'light' ? browser : await launch(engine, { scheme }); });
        after(async () => { if (schemed !== browser) await schemed?.close(); });

        test('axe-core finds nothing before a module, after one opens, after an edit and with a refusal', async () => {
          const page = await openPage(undefined, { browser: schemed, width: 1024, height: 900 });
          assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), scheme === 'dark');
          await page.inject(axeSource);
          const check = async (state) => {
            const violations = await page.evaluate(async (tags) => {
              const results = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
              return results.violations.map((found) => `${found.id} (${found.impact}): ${found.nodes.map((node) => node.target.join(' ')).join(', ')}`);
            }, axeTags);
            assert.deepEqual(violations, [], state);
          };
          await waitFor(page, () => document.querySelectorAll('input[type=color]').length === 24);
          await check('before a module');
          await openModule(page, moduleFile(1, 140), 'build1-140-vshmain.prx: build 1');
          await check('after a module opened');
          await page.fill('March text colour', '#808080');
          await check('after an edit');
          await openModule(page, folder.file('refused.prx', Buffer.alloc(1)), `refused.prx: 1 byte is no known build of the module ${lengths}`);
          await check('with a refusal');
          await page.close();
        });

        test('text at 4.5:1, and the focus ring and the controls\' borders at 3:1', async () => {
          const page = await openPage(undefined, { browser: schemed });
          await openModule(page, moduleFile(2, 145), 'build2-145-vshmain.prx: build 2');
          const styles = await page.evaluate(() => {
            const background = getComputedStyle(document.documentElement).backgroundColor;
            const texts = ['.lead', '.lead code', '.hint', 'h1', 'label', '#status', '.code', 'thead th', 'tbody th', '#download']
              .map((selector) => [selector, getComputedStyle(document.querySelector(selector)).color,
                getComputedStyle(document.querySelector(selector)).backgroundColor]);
            const borders = ['#download', '#palette-format', '[aria-label="May text colour"]']
              .map((selector) => [selector, getComputedStyle(document.querySelector(selector)).borderTopColor]);
            return { background, texts, borders };
          });
          // The ring as the keyboard brings it.
          await page.evaluate(() => document.querySelector('[aria-label="April context menu colour"]').focus());
          await page.press('Tab');
          const ring = await page.evaluate(() => {
            const swatch = document.activeElement;
            const style = getComputedStyle(swatch);
            return { name: swatch.getAttribute('aria-label'), visible: swatch.matches(':focus-visible'), colour: style.outlineColor,
              width: style.outlineWidth, style: style.outlineStyle };
          });
          assert.deepEqual([ring.name, ring.visible, ring.style], ['May text colour', true, 'solid']);
          const opaque = (colour) => !/rgba\(.*,\s*0\)$/.test(colour) && colour !== 'transparent';
          for (const [selector, colour, own] of styles.texts) {
            const behind = opaque(own) ? own : styles.background;
            assert.ok(contrast(colour, behind) >= 4.5, `${selector}: ${colour} on ${behind}, ${contrast(colour, behind).toFixed(2)}:1`);
          }
          for (const [selector, colour] of styles.borders) {
            assert.ok(contrast(colour, styles.background) >= 3, `${selector}'s border: ${colour}, ${contrast(colour, styles.background).toFixed(2)}:1`);
          }
          assert.ok(contrast(ring.colour, styles.background) >= 3, `the focus ring: ${ring.colour}, ${contrast(ring.colour, styles.background).toFixed(2)}:1`);
          assert.ok(parseFloat(ring.width) >= 2, ring.width);
          await page.close();
        });
      });
    }
  });

  describe('the installed page', () => {
    test('works offline after one visit: reloads, opens a module and downloads it', unless('serviceWorker'), async () => {
      const own = await serveFolder(pageFolder);  // a server of its own, to stop
      try {
        const page = await openPage(`${own.origin}/index.html`);
        assert.ok(await waitFor(page, () => navigator.serviceWorker.controller !== null, undefined, 10000), 'no worker took the page');
        await own.stop();
        await assert.rejects(fetch(`${own.origin}/index.html`), 'the server is down');
        await page.reload();
        await waitFor(page, () => !document.getElementById('module-file').disabled, undefined, 10000);
        await page.evaluate(captureDownloads);
        const bytes = moduleBytes(1, 160);
        await openModule(page, folder.file('offline.prx', bytes), 'offline.prx: build 1');
        await page.fill('November text colour', '#0c0d0e');
        const saved = await page.downloadModule();
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: ['nov.text=#0C0D0E'] })));
        await page.close();
      } finally {
        await own.close();
      }
    });

    // The system's hand-over of a file to an installed page cannot be driven here: the file comes
    // to the consumer the page gives launchQueue, as a handle of the origin's own file system.
    test('opens a module handed to launchQueue, and saves into it', unless('launchQueue'), async () => {
      const initScript = () => {
        const setConsumer = LaunchQueue.prototype.setConsumer;
        LaunchQueue.prototype.setConsumer = function keep(consumer) {
          window.launchConsumer = consumer;
          return setConsumer.call(this, consumer);
        };
      };
      const bytes = moduleBytes(2, 165);
      const page = await openPage(undefined, { initScript });
      assert.equal(await page.evaluate(() => typeof window.launchConsumer), 'function');
      await page.evaluate(async (data) => {
        const root = await navigator.storage.getDirectory();
        const handle = await root.getFileHandle('launched.prx', { create: true });
        const writable = await handle.createWritable();
        await writable.write(Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
        await writable.close();
        window.launchConsumer({ files: [handle] });
      }, bytes.toString('base64'));
      await statusIs(page, 'launched.prx: build 2');
      assert.equal(await shownName(page), 'launched.prx');
      await page.fill('August context menu colour', '#a0b0c0');
      await page.click('#save');
      await statusIs(page, 'launched.prx: saved');
      const written = await page.evaluate(async () => {
        const file = await (await (await navigator.storage.getDirectory()).getFileHandle('launched.prx')).getFile();
        const bytes = new Uint8Array(await file.arrayBuffer());
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      });
      assert.ok(Buffer.from(written, 'base64').equals(savedByCli(folder, bytes, { set: ['aug.context=#A0B0C0'] })));
      await page.close();
    });
  });

  describe('the single-file page', () => {
    test('opened from disk opens a module of each build and downloads what Save writes', async () => {
      const page = await openPage(pathToFileURL(singleFile).href);
      for (const build of [1, 2]) {
        const bytes = moduleBytes(build, 150 + build);
        await openModule(page, folder.file(`disk${build}.prx`, bytes), `disk${build}.prx: build ${build}`);
        await page.fill('February text colour', '#336699');
        const saved = await page.downloadModule();
        assert.equal(saved.name, `disk${build}.prx`);
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: ['feb.text=#336699'] })));
      }
      assert.deepEqual(await page.fetched(), []);
      assert.equal(await page.evaluate(() => document.querySelector('link[rel=manifest]')), null);
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  });
}
