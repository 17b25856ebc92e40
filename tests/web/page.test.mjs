// The page in a real browser: every byte it hands over is compared with what prismonth-cli, built
// natively from the same core, writes for the same steps.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, serveFolder } from './browser.mjs';
import { Folder, builds, cli, cliColours, cliRefusal, moduleBytes, root, savedByCli } from './fixtures.mjs';

const pageFolder = join(root, 'build/web');
const version = (await readFile(join(root, 'CMakeLists.txt'), 'utf8')).match(/project\(Prismonth VERSION (\d+\.\d+\.\d+)/)[1];
const singleFile = join(pageFolder, `Prismonth-${version}-web.html`);
const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
  'November', 'December'];

let server;
let browser;
let folder;

before(async () => {
  server = await serveFolder(pageFolder);
  browser = await launchBrowser();
  folder = new Folder();
});

after(async () => {
  await browser?.close();
  await server?.close();
  folder?.remove();
});

// A fresh context and page, ready for a module; its requests are kept to be checked.
async function openPage(url = `${server.origin}/index.html`, { initScript, permissions } = {}) {
  const context = await browser.newContext({ acceptDownloads: true, permissions });
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.getByLabel('Module file').and(page.locator(':enabled')).waitFor({ timeout: 10000 });
  const ready = requests.length;
  return {
    page,
    errors,
    requestsAfterReady: () => requests.slice(ready).filter((url) => !url.startsWith('blob:') && !url.startsWith('data:')),
    requests,
    close: () => context.close(),
  };
}

async function statusIs(page, text) {
  await page.waitForFunction((expected) => document.getElementById('status').textContent === expected, text,
    { timeout: 5000 }).catch(() => {});
  assert.equal(await page.locator('#status').textContent(), text);
}

async function openModule(page, path, name) {
  await page.getByLabel('Module file').setInputFiles(path);
  await statusIs(page, name);
}

// The file a click starts downloading, once it is whole (downloads issued back to back may stall).
async function download(page, click) {
  const [started] = await Promise.all([page.waitForEvent('download'), click()]);
  const path = await started.path();
  return { name: started.suggestedFilename(), bytes: await readFile(path) };
}

const downloadModule = (page) => download(page, () => page.getByRole('button', { name: 'Download module' }).click());

async function shownColours(page) {
  const colours = {};
  for (const [table, column] of [['text', 'text colour'], ['context', 'context menu colour']]) {
    colours[table] = {};
    for (const month of months) {
      colours[table][month.toLowerCase()] = (await page.getByLabel(`${month} ${column}`).inputValue()).toUpperCase();
    }
  }
  return colours;
}

const moduleFile = (build, seed) => folder.file(`build${build}-${seed}/vshmain.prx`.replace('/', '-'), moduleBytes(build, seed));

for (const build of [1, 2]) {
  describe(`a module of build ${build}`, () => {
    test('opens through "Module file" and shows the colours the window shows', async () => {
      const module = moduleFile(build, 10 + build);
      const { page, errors, close } = await openPage();
      await openModule(page, module, `${module.split('/').pop()}: build ${build}`);
      const expected = cliColours(module);
      assert.deepEqual(await shownColours(page), { text: expected.text, context: expected.context });
      assert.deepEqual(errors, []);
      await close();
    });

    test('downloads what Save writes after each change, undo and redo', async () => {
      const bytes = moduleBytes(build, 20 + build);
      const module = folder.file(`edit${build}.prx`, bytes);
      const { page, requestsAfterReady, close } = await openPage();
      await openModule(page, module, `edit${build}.prx: build ${build}`);

      let saved = await downloadModule(page);
      assert.equal(saved.name, `edit${build}.prx`);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes)), 'the unchanged module');

      await page.getByLabel('January text colour').fill('#1e90ff');
      await page.getByLabel('December context menu colour').fill('#ffc800');
      await page.getByLabel('July text colour').fill('#ffcc00');
      const steps = ['jan.text=#1E90FF', 'dec.context=#FFC800', 'jul.text=#FFCC00'];
      saved = await downloadModule(page);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps })), 'after three changes');

      await page.getByRole('button', { name: 'Undo' }).click();
      await page.keyboard.press('Control+z');
      saved = await downloadModule(page);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps.slice(0, 1) })), 'after two undos');

      await page.keyboard.press('Control+y');
      saved = await downloadModule(page);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps.slice(0, 2) })), 'after Ctrl+Y');

      await page.getByRole('button', { name: 'Redo' }).click();
      assert.equal(await page.getByRole('button', { name: 'Redo' }).isDisabled(), true);
      await page.keyboard.press('Control+z');
      await page.keyboard.press('Control+Shift+z');
      saved = await downloadModule(page);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: steps })), 'after Redo and Ctrl+Shift+Z');

      // A change after an undo drops what could have been redone.
      await page.keyboard.press('Control+z');
      await page.getByLabel('March text colour').fill('#000000');
      assert.equal(await page.getByRole('button', { name: 'Redo' }).isDisabled(), true);
      saved = await downloadModule(page);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: [...steps.slice(0, 2), 'mar.text=#000000'] })));

      assert.deepEqual(requestsAfterReady(), []);
      await close();
    });

    test('exports each palette format byte for byte as prismonth-cli export', async () => {
      const module = folder.file(`export${build}.prx`, moduleBytes(build, 30 + build));
      const { page, close } = await openPage();
      await openModule(page, module, `export${build}.prx: build ${build}`);
      for (const format of ['gpl', 'txt', 'json']) {
        await page.getByLabel('Palette format').selectOption(format);
        const exported = await download(page, () => page.getByRole('button', { name: 'Export palette' }).click());
        assert.equal(exported.name, `export${build}.${format}`);
        assert.ok(exported.bytes.equals(cli('export', module, '--format', format)), format);
      }
      await close();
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
    const { page, close } = await openPage();
    for (const build of [1, 2]) {
      const bytes = moduleBytes(build, 40 + build);
      const module = folder.file(`import${build}.prx`, bytes);
      await openModule(page, module, `import${build}.prx: build ${build}`);
      for (const [name, text] of Object.entries(palettes)) {
        const palette = folder.file(name, text);
        await page.getByLabel('Import palette').setInputFiles(palette);
        await page.waitForFunction((file) => document.getElementById('status').textContent.startsWith(`${file}: imported`), name);
        const saved = await downloadModule(page);
        assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { palette })), `${name} into build ${build}`);
        await page.keyboard.press('Control+z');
        assert.ok((await downloadModule(page)).bytes.equals(savedByCli(folder, bytes)), `${name} undone`);
      }
    }
    await close();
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
      'hello.gpl': 'hello\n',
      'long.txt': `; ${'x'.repeat(1024 * 1024)}\n`,
    };
    const { page, close } = await openPage();
    await openModule(page, module, 'refuse.prx: build 1');
    await page.getByLabel('May text colour').fill('#102030');
    const before = (await downloadModule(page)).bytes;
    for (const [name, text] of Object.entries(refused)) {
      const palette = folder.file(name, text);
      const refusal = cliRefusal(palette, 'import', module, palette, '--dry-run');
      await page.getByLabel('Import palette').setInputFiles(palette);
      await statusIs(page, `${name}: ${refusal}`);
    }
    assert.ok((await downloadModule(page)).bytes.equals(before));
    await page.keyboard.press('Control+z');
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true, 'no step was taken');
    await close();
  });
});

describe('the page', () => {
  test('keeps every control but "Module file" disabled until a module is open', async () => {
    const { page, close } = await openPage();
    for (const name of ['Download module', 'Undo', 'Redo', 'Export palette']) {
      assert.equal(await page.getByRole('button', { name }).isDisabled(), true, name);
    }
    assert.equal(await page.getByLabel('Palette format').isDisabled(), true);
    assert.equal(await page.getByLabel('Import palette').isDisabled(), true);
    await page.locator('input[type=color]').nth(23).waitFor({ state: 'attached' });
    assert.equal(await page.locator('input[type=color]:disabled').count(), 24);
    assert.deepEqual(await page.locator('#palette-format option').evaluateAll((options) => options.map((o) => o.value)),
      ['gpl', 'txt', 'json']);
    await openModule(page, moduleFile(1, 60), 'build1-60-vshmain.prx: build 1');
    assert.equal(await page.locator('input[type=color]:enabled').count(), 24);
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
    assert.equal(await page.getByRole('button', { name: 'Download module' }).isDisabled(), false);
    await close();
  });

  test('reaches every control with Tab, and works them from the keyboard', async () => {
    const { page, close } = await openPage();
    await openModule(page, moduleFile(1, 65), 'build1-65-vshmain.prx: build 1');
    await page.getByLabel('January text colour').fill('#010203');  // so that Undo is enabled
    // The name of the focused control: its aria-label, or the text of its label.
    const focusedName = () => page.evaluate(() => {
      const element = document.activeElement;
      return element.getAttribute('aria-label') || element.labels?.[0]?.textContent || element.textContent;
    });
    await page.locator('body').focus();
    const reached = [];
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      reached.push(await focusedName());
    }
    const swatches = ['text colour', 'context menu colour'].flatMap((column) => months.map((month) => `${month} ${column}`));
    for (const name of ['Module file', ...swatches, 'Download module', 'Undo', 'Palette format', 'Export palette', 'Import palette']) {
      assert.ok(reached.includes(name), `${name} is not reached: ${reached.join(', ')}`);
    }
    // Tab goes month by month through the swatches, as in the window.
    assert.deepEqual(reached.slice(reached.indexOf('January text colour'), reached.indexOf('January text colour') + 3),
      ['January text colour', 'January context menu colour', 'February text colour']);

    await page.getByRole('button', { name: 'Undo' }).focus();
    await page.keyboard.press('Enter');
    await statusIs(page, 'Undone');
    await page.getByLabel('Palette format').focus();
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.getByLabel('Palette format').inputValue(), 'txt');
    await page.getByRole('button', { name: 'Export palette' }).focus();
    const exported = await download(page, () => page.keyboard.press('Space'));
    assert.equal(exported.name, 'build1-65-vshmain.txt');
    await close();
  });

  // The core starts while the page is read, before anything can be clicked; what is checked is that
  // nothing but a started core enables "Module file": a page without script, and one whose wasm
  // cannot be instantiated.
  test('keeps "Module file" disabled until the core is ready', async () => {
    const cases = [
      { scripts: false, status: 'Loading…' },
      { scripts: true, status: 'The page cannot start: no wasm here' },
    ];
    for (const { scripts, status } of cases) {
      const context = await browser.newContext({ javaScriptEnabled: scripts });
      await context.addInitScript(() => {
        WebAssembly.Instance = function Instance() { throw new Error('no wasm here'); };
      });
      const page = await context.newPage();
      await page.goto(`${server.origin}/index.html`);
      await page.waitForTimeout(200);
      assert.equal(await page.locator('#status').textContent(), status);
      assert.equal(await page.getByLabel('Module file').isDisabled(), true, status);
      assert.equal(await page.locator('input:enabled, button:enabled, select:enabled').count(), 0, status);
      assert.equal(await page.locator('input[type=color]').count(), 0, status);
      await context.close();
    }
  });

  test('refuses a file of another length and keeps the module it has open', async () => {
    const bytes = moduleBytes(1, 70);
    const module = folder.file('kept.prx', bytes);
    const { page, close } = await openPage();
    const lengths = '(build 1 has 344956 bytes, build 2 has 344436 bytes)';
    await openModule(page, folder.file('tiny.prx', Buffer.alloc(1000)), `tiny.prx: 1000 bytes is no known build of the module ${lengths}`);
    assert.equal(await page.getByRole('button', { name: 'Download module' }).isDisabled(), true);
    await openModule(page, module, 'kept.prx: build 1');
    await page.getByLabel('April context menu colour').fill('#abcdef');
    for (const length of [0, builds[1].length + 1, builds[2].length - 1]) {
      await openModule(page, folder.file(`wrong${length}.prx`, Buffer.alloc(length, 1)),
        `wrong${length}.prx: ${length} bytes is no known build of the module ${lengths}`);
    }
    const saved = await downloadModule(page);
    assert.equal(saved.name, 'kept.prx');
    assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: ['apr.context=#ABCDEF'] })));
    await close();
  });

  test('copies a focused swatch as #RRGGBB and pastes every colour text the window takes', async () => {
    const module = folder.file('paste.prx', moduleBytes(2, 80));
    const { page, close } = await openPage(undefined, { permissions: ['clipboard-read', 'clipboard-write'] });
    await openModule(page, module, 'paste.prx: build 2');
    const swatch = page.getByLabel('June text colour');
    await swatch.fill('#0a0b0c');
    await swatch.focus();
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '#0A0B0C');

    const pastes = [
      ['#1E90FF', '#1e90ff'], ['  1e90ff\n', '#1e90ff'], ['#FC0', '#ffcc00'], ['rgb(30, 144, 255)', '#1e90ff'],
      ['RGB( 1 , 2 , 3 )', '#010203'], ['30 144 255', '#1e90ff'], ['0,0,0', '#000000'], ['255 255 255', '#ffffff'],
    ];
    for (const [text, value] of pastes) {
      await swatch.fill('#123456');
      await page.evaluate((clip) => navigator.clipboard.writeText(clip), text);
      await page.keyboard.press('Control+v');
      assert.equal(await swatch.inputValue(), value, JSON.stringify(text));
    }
    for (const text of ['hello', '#12345', '256 0 0', '1 2', 'rgb(1, 2)', '']) {
      await page.evaluate((clip) => navigator.clipboard.writeText(clip), text);
      await page.keyboard.press('Control+v');
      assert.equal(await swatch.inputValue(), '#ffffff', JSON.stringify(text));
    }
    await close();
  });

  test('opens a module dropped anywhere on the page', async () => {
    const bytes = moduleBytes(2, 90);
    const { page, close } = await openPage();
    const transfer = await page.evaluateHandle((data) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([new Uint8Array(data)], 'dropped.prx'));
      return dropped;
    }, [...bytes]);
    for (const event of ['dragenter', 'dragover', 'drop']) await page.locator('h1').dispatchEvent(event, { dataTransfer: transfer });
    await statusIs(page, 'dropped.prx: build 2');
    assert.ok((await downloadModule(page)).bytes.equals(savedByCli(folder, bytes)));
    await close();
  });

  test('saves through the file system access API with the bytes Download gives', async () => {
    const bytes = moduleBytes(1, 100);
    // A handle the picker would give: the file's bytes in (inline: the page may fetch nothing), what
    // is written kept.
    const initScript = `
      window.showOpenFilePicker = async () => {
        const data = Uint8Array.from(atob('${bytes.toString('base64')}'), (c) => c.charCodeAt(0));
        const handle = {
          kind: 'file', name: 'picked.prx', written: null,
          getFile: async () => new File([data], 'picked.prx'),
          createWritable: async () => {
            const parts = [];
            return { write: async (part) => parts.push(part), close: async () => { window.savedBytes = Array.from(parts[0]); } };
          },
        };
        return [handle];
      };`;
    const { page, close } = await openPage(undefined, { initScript });
    await page.getByRole('button', { name: 'Save' }).waitFor({ state: 'visible' });
    await page.getByLabel('Module file').click();
    await statusIs(page, 'picked.prx: build 1');
    await page.getByLabel('October text colour').fill('#fedcba');
    await page.getByRole('button', { name: 'Save' }).click();
    await statusIs(page, 'picked.prx: saved');
    const written = Buffer.from(await page.evaluate(() => window.savedBytes));
    assert.ok(written.equals(savedByCli(folder, bytes, { set: ['oct.text=#FEDCBA'] })));
    assert.ok(written.equals((await downloadModule(page)).bytes));
    await close();
  });

  test('asks no other origin for anything, and nothing at all once it is ready', async () => {
    const { page, requests, requestsAfterReady, close } = await openPage();
    await openModule(page, moduleFile(2, 110), 'build2-110-vshmain.prx: build 2');
    await page.getByLabel('Palette format').selectOption('json');
    await download(page, () => page.getByRole('button', { name: 'Export palette' }).click());
    await downloadModule(page);
    await page.waitForTimeout(200);
    assert.deepEqual(requests.filter((url) => !url.startsWith(`${server.origin}/`)), []);
    assert.deepEqual(requestsAfterReady(), []);
    await close();
  });
});

describe('the single-file page', () => {
  test('opened from disk opens a module of each build and downloads what Save writes', async () => {
    const { page, requests, errors, close } = await openPage(pathToFileURL(singleFile).href);
    for (const build of [1, 2]) {
      const bytes = moduleBytes(build, 120 + build);
      await openModule(page, folder.file(`disk${build}.prx`, bytes), `disk${build}.prx: build ${build}`);
      await page.getByLabel('February text colour').fill('#336699');
      const saved = await downloadModule(page);
      assert.equal(saved.name, `disk${build}.prx`);
      assert.ok(saved.bytes.equals(savedByCli(folder, bytes, { set: ['feb.text=#336699'] })));
    }
    assert.deepEqual(requests.filter((url) => !url.startsWith('blob:')), [pathToFileURL(singleFile).href]);
    assert.deepEqual(errors, []);
    await close();
  });
});
