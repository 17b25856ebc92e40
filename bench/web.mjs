// The page's start-up, paired against a blank page in the same headless Chromium:
//   node bench/web.mjs [PAIRS]
// Each load is a fresh browser context, as a first visit is. The page is ready when its "Module
// file" input is enabled, the blank page when its load event has run; both are timed in the page
// from the start of the navigation (performance.now()). The single-file page, opened from disk, is
// timed as the page is. Then opening a module and downloading it, timed from the script.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser, serveFolder } from '../tests/web/browser.mjs';
import { Folder, moduleBytes, root } from '../tests/web/fixtures.mjs';

const pairs = Number(process.argv[2] ?? 21);
const folder = join(root, 'build/web');

// Run before the page's own scripts: notes the moment the input loses its disabled attribute.
const watchReady = `
  new MutationObserver((changes, observer) => {
    const input = document.getElementById('module-file');
    if (input && !input.disabled) {
      window.readyAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['disabled'] });
  addEventListener('load', () => { window.loadedAt = performance.now(); });`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

async function load(browser, url, mark) {
  const context = await browser.newContext({ acceptDownloads: true });
  await context.addInitScript(watchReady);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction((name) => window[name] !== undefined, mark);
  const time = await page.evaluate((name) => window[name], mark);
  return { context, page, time };
}

async function main() {
  const server = await serveFolder(folder, { '/blank.html': '<!doctype html><html lang="en"><title>Blank</title></html>' });
  const browser = await launchBrowser();
  const fixtures = new Folder();
  const module = fixtures.file('vshmain.prx', moduleBytes(1, 1));
  try {
    const pageTimes = [];
    const blankTimes = [];
    const ratios = [];
    const singleTimes = [];
    const version = readFileSync(join(root, 'CMakeLists.txt'), 'utf8').match(/project\(Prismonth VERSION (\d+\.\d+\.\d+)/)[1];
    const singleFile = pathToFileURL(join(folder, `Prismonth-${version}-web.html`)).href;
    const openTimes = [];
    const downloadTimes = [];
    // Two warm-up loads of each, not counted: the first start of a renderer reads the disk.
    for (let pair = -2; pair < pairs; pair++) {
      const blank = await load(browser, `${server.origin}/blank.html`, 'loadedAt');
      await blank.context.close();
      const single = await load(browser, singleFile, 'readyAt');
      await single.context.close();
      const loaded = await load(browser, `${server.origin}/index.html`, 'readyAt');
      const started = performance.now();
      await loaded.page.getByLabel('Module file').setInputFiles(module);
      await loaded.page.waitForFunction(() => document.getElementById('status').textContent === 'vshmain.prx: build 1');
      const opened = performance.now();
      const [download] = await Promise.all([
        loaded.page.waitForEvent('download'),
        loaded.page.getByRole('button', { name: 'Download module' }).click(),
      ]);
      await download.path();
      const downloaded = performance.now();
      await loaded.context.close();
      if (pair < 0) continue;
      pageTimes.push(loaded.time);
      blankTimes.push(blank.time);
      ratios.push(loaded.time / blank.time);
      singleTimes.push(single.time);
      openTimes.push(opened - started);
      downloadTimes.push(downloaded - opened);
    }
    const gzipped = (name) => gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
    console.log(`== Start-up in Chromium: ${pairs} pairs, each load a fresh context`);
    console.log(`page ready ("Module file" enabled), median: ${ms(median(pageTimes))}`);
    console.log(`blank page loaded, median:                 ${ms(median(blankTimes))}`);
    console.log(`ratio, median of pairs:                    ${median(ratios).toFixed(2)}`);
    console.log(`single-file page from disk ready, median:  ${ms(median(singleTimes))}`);
    console.log(`opening a module (input to status), median:   ${ms(median(openTimes))}`);
    console.log(`downloading it (click to whole file), median: ${ms(median(downloadTimes))}`);
    console.log('== Sizes, gzipped -9');
    console.log(`index.html, which loads nothing else: ${(gzipped('index.html') / 1024).toFixed(1)} KiB`);
    console.log(`the core in it, prismonth-core.wasm: ${(gzipped('parts/prismonth-core.wasm') / 1024).toFixed(1)} KiB`);
    console.log(`Prismonth-${version}-web.html: ${(gzipped(`Prismonth-${version}-web.html`) / 1024).toFixed(1)} KiB`);
  } finally {
    await browser.close();
    await server.close();
    fixtures.remove();
  }
}

await main();
