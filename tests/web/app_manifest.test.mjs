// The served page is an installable web app: its manifest names what an install needs, its icons
// are there at the sizes it gives, its worker keeps files that exist, and only the served page
// names them. The page from disk names none of it.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import { root } from './fixtures.mjs';
import { decodePng } from './png.mjs';

const folder = join(root, 'build/web');
const read = (name) => readFileSync(join(folder, name), 'utf8');
const manifest = JSON.parse(read('manifest.webmanifest'));
const served = read('index.html');
const [singleName] = readdirSync(folder).filter((name) => /^Prismonth-.*-web\.html$/.test(name));
const single = read(singleName);
const policy = (html) => html.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];

test('the manifest names the app, how it starts and its colours', () => {
  assert.equal(manifest.name, 'Prismonth');
  assert.equal(manifest.short_name, 'Prismonth');
  assert.equal(manifest.start_url, './');
  assert.equal(manifest.scope, './');
  assert.equal(manifest.display, 'standalone');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
  assert.equal(served.match(/<meta name="theme-color" content="([^"]*)">/)[1], manifest.theme_color);
});

test('each icon is a PNG of the size the manifest gives, 192 and 512 among them', () => {
  const sizes = [];
  for (const icon of manifest.icons) {
    assert.equal(icon.type, 'image/png', icon.src);
    const [width, height] = icon.sizes.split('x').map(Number);
    const image = decodePng(readFileSync(join(folder, icon.src)));
    assert.deepEqual([image.width, image.height], [width, height], icon.src);
    sizes.push(width);
  }
  assert.ok(sizes.includes(192) && sizes.includes(512), sizes.join(', '));
});

test('the manifest hands .prx files to the page, within its scope', () => {
  assert.equal(manifest.file_handlers.length, 1);
  const [handler] = manifest.file_handlers;
  assert.equal(new URL(handler.action, 'https://example.test/app/').href, new URL(manifest.scope, 'https://example.test/app/').href);
  assert.ok(Object.values(handler.accept).flat().includes('.prx'));
});

test('the worker keeps the page, the manifest and its icons, and files that exist', () => {
  const worker = read('service-worker.js');
  const kept = JSON.parse(worker.match(/const files = (\[[^\]]*\])/)[1].replaceAll("'", '"'));
  assert.deepEqual(kept.sort(), ['./', 'manifest.webmanifest', ...manifest.icons.map((icon) => icon.src)].sort());
  for (const file of kept) assert.ok(existsSync(join(folder, file === './' ? 'index.html' : file)), file);
  assert.match(worker, /const store = 'prismonth-[0-9a-f]{16}'/);
});

test('only the served page names its manifest and allows it, its icons and the worker', () => {
  assert.match(served, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(policy(served), /; manifest-src 'self'; worker-src 'self'$/);
  assert.doesNotMatch(single, /<link rel="manifest"/);
  assert.doesNotMatch(policy(single), /manifest-src|worker-src/);
  assert.match(policy(served), /; img-src 'self' data:;/);
  assert.match(policy(single), /; img-src data:;/);
  const unserved = policy(served).replace("; manifest-src 'self'; worker-src 'self'", '').replace("img-src 'self' data:", 'img-src data:');
  assert.equal(policy(single).replace(/'sha256-[^']*'/g, 'hash'), unserved.replace(/'sha256-[^']*'/g, 'hash'));
});

test('both forms describe the page and say, without scripts, that it needs them', () => {
  for (const html of [served, single]) {
    assert.match(html, /<meta name="description" content="[^"]{50,160}">/);
    assert.match(html, /<noscript><p class="warning">Prismonth needs JavaScript[^<]*<\/p><\/noscript>/);
  }
});
