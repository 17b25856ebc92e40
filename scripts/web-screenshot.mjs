// The README's picture of the page, docs/web.png: the page in headless Chromium with a module made
// here (a colour wheel in both tables) open and a swatch focused.
//   node scripts/web-screenshot.mjs [FILE]   after scripts/build.sh web and npm ci
// It is taken through puppeteer-core for a full-page picture, which the tests' pages do not give.

import { join } from 'node:path';

import { writeFileSync } from 'node:fs';

import { launch } from '../tests/web/engines.mjs';
import { serveFolder } from '../tests/web/server.mjs';
import { Folder, builds, moduleBytes, root } from '../tests/web/fixtures.mjs';

const output = process.argv[2] ?? join(root, 'docs/web.png');

// A module of build 1 whose text colours go once round the hues and whose context menu colours are
// the same hues, darker.
function wheelModule() {
  const bytes = moduleBytes(1, 7);
  const { text, context } = builds[1];
  for (let month = 0; month < 12; month++) {
    const hue = month / 12;
    const channel = (shift) => Math.min(1, Math.max(0, Math.abs(((hue + shift) % 1) * 6 - 3) - 1));
    const rgb = [channel(0), channel(2 / 3), channel(1 / 3)];
    rgb.forEach((value, component) => {
      bytes.writeFloatLE(Math.round(255 * (0.25 + 0.75 * value)) / 255, text + 12 * month + 4 * component);
      bytes.writeFloatLE(Math.round(255 * 0.45 * value) / 255, context + 12 * month + 4 * component);
    });
  }
  return bytes;
}

const server = await serveFolder(join(root, 'build/web'));
const browser = await launch('chromium', { scheme: 'light' });
const folder = new Folder();
try {
  const page = await browser.newPage({ width: 640, height: 860 });
  await page.goto(`${server.origin}/index.html`);
  await page.raw.waitForFunction(() => !document.getElementById('module-file').disabled);
  await page.setFiles('#module-file', folder.file('vshmain.prx', wheelModule()));
  await page.raw.waitForFunction(() => document.getElementById('status').textContent === 'vshmain.prx: build 1');
  await page.evaluate(() => document.querySelector('[aria-label="June text colour"]').focus());
  await page.press('ArrowDown');
  await page.press('ArrowUp');  // a keyboard focus, so that its ring shows
  writeFileSync(output, await page.raw.screenshot({ fullPage: true }));
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  await server.close();
  folder.remove();
}
