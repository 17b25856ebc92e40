// The page's start-up, paired against a blank page in the same engine, in each of the three the
// page is tested in (tests/web/engines.mjs):   node bench/web.mjs [PAIRS] [ENGINE...]
// Each load is a fresh page, as a first visit is. The page is ready when "Module file" is enabled,
// which it marks ("prismonth-ready"), the blank page when its load event has run; both are read in
// the page, from the start of its navigation. The single-file page, opened from disk, is timed as
// the page is. Then opening a module and downloading it, timed from the script.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { engineLabels, engineNames, launch } from '../tests/web/engines.mjs';
import { serveFolder } from '../tests/web/server.mjs';
import { Folder, moduleBytes, root } from '../tests/web/fixtures.mjs';

const pairs = Number(process.argv[2] ?? 21);
const engines = process.argv.length > 3 ? process.argv.slice(3) : engineNames;
const folder = join(root, 'build/web');
const version = readFileSync(join(root, 'CMakeLists.txt'), 'utf8').match(/project\(Prismonth VERSION (\d+\.\d+\.\d+)/)[1];
const singleFile = pathToFileURL(join(folder, `Prismonth-${version}-web.html`)).href;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

// When the page's mark, or the load event, came: milliseconds from the navigation's start.
const readyTime = () => performance.getEntriesByName('prismonth-ready')[0]?.startTime ?? null;
const loadTime = () => performance.getEntriesByType('navigation')[0]?.loadEventEnd || null;

async function load(browser, url, time) {
  const page = await browser.newPage();
  await page.goto(url);
  for (;;) {
    const value = await page.evaluate(time);
    if (value) return { page, time: value };
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

async function benchmark(engine, server, module) {
  const browser = await launch(engine);
  try {
    const times = { page: [], blank: [], ratio: [], single: [], open: [], download: [] };
    // Two warm-up loads of each, not counted: the first start of a renderer reads the disk.
    for (let pair = -2; pair < pairs; pair++) {
      const blank = await load(browser, `${server.origin}/blank.html`, loadTime);
      await blank.page.close();
      const single = await load(browser, singleFile, readyTime);
      await single.page.close();
      const loaded = await load(browser, `${server.origin}/index.html`, readyTime);
      const { page } = loaded;
      // The download stops at the page's link, as the tests take it: no dialog in any engine.
      await page.evaluate(() => {
        document.addEventListener('click', (event) => {
          if (event.target.closest('a[download]')) {
            event.preventDefault();
            window.downloaded = true;
          }
        }, true);
      });
      const started = performance.now();
      await page.setFiles('#module-file', module);
      while (await page.evaluate(() => document.getElementById('status').textContent) !== 'vshmain.prx: build 1');
      const opened = performance.now();
      await page.click('#download');
      while (!await page.evaluate(() => window.downloaded === true));
      const downloaded = performance.now();
      await page.close();
      if (pair < 0) continue;
      times.page.push(loaded.time);
      times.blank.push(blank.time);
      times.ratio.push(loaded.time / blank.time);
      times.single.push(single.time);
      times.open.push(opened - started);
      times.download.push(downloaded - opened);
    }
    return times;
  } finally {
    await browser.close();
  }
}

async function main() {
  const server = await serveFolder(folder, { '/blank.html': '<!doctype html><html lang="en"><title>Blank</title></html>' });
  const fixtures = new Folder();
  const module = fixtures.file('vshmain.prx', moduleBytes(1, 1));
  try {
    for (const engine of engines) {
      const times = await benchmark(engine, server, module);
      console.log(`== Start-up in ${engineLabels[engine]}: ${pairs} pairs, each load a fresh page`);
      console.log(`page ready ("Module file" enabled), median: ${ms(median(times.page))}`);
      console.log(`blank page loaded, median:                 ${ms(median(times.blank))}`);
      console.log(`ratio, median of pairs:                    ${median(times.ratio).toFixed(2)}`);
      console.log(`single-file page from disk ready, median:  ${ms(median(times.single))}`);
      console.log(`opening a module (input to status), median:   ${ms(median(times.open))}`);
      console.log(`downloading it (click to the link), median:   ${ms(median(times.download))}`);
    }
    const gzipped = (name) => gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
    console.log('== Sizes, gzipped -9');
    console.log(`index.html, which loads nothing else: ${(gzipped('index.html') / 1024).toFixed(1)} KiB`);
    console.log(`the core in it, prismonth-core.wasm: ${(gzipped('parts/prismonth-core.wasm') / 1024).toFixed(1)} KiB`);
    console.log(`Prismonth-${version}-web.html: ${(gzipped(`Prismonth-${version}-web.html`) / 1024).toFixed(1)} KiB`);
  } finally {
    await server.close();
    fixtures.remove();
  }
}

await main();
