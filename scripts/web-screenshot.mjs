// The README's picture of the page, docs/web.png: the page in headless Chromium with a module made
// here (a colour wheel in both tables) open and a swatch focused.
//   node scripts/web-screenshot.mjs [FILE]   after scripts/build.sh web and npm ci

import { join } from 'node:path';

import { launchBrowser, serveFolder } from '../tests/web/browser.mjs';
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
const browser = await launchBrowser();
const folder = new Folder();
try {
  const page = await browser.newPage({ viewport: { width: 640, height: 860 }, colorScheme: 'light' });
  await page.goto(`${server.origin}/index.html`);
  await page.getByLabel('Module file').and(page.locator(':enabled')).waitFor();
  await page.getByLabel('Module file').setInputFiles(folder.file('vshmain.prx', wheelModule()));
  await page.waitForFunction(() => document.getElementById('status').textContent === 'vshmain.prx: build 1');
  await page.getByLabel('June text colour').focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');  // a keyboard focus, so that its ring shows
  await page.screenshot({ path: output, fullPage: true });
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  await server.close();
  folder.remove();
}
