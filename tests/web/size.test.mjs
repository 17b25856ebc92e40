// The page stays small: everything the served page loads (the page, its worker, its manifest and
// the manifest's icons) and the single-file page, each at most 64 KiB gzipped.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { root } from './fixtures.mjs';

const folder = join(root, 'build/web');
const limit = 64 * 1024;
const gzipped = (name) => gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;

test('the served page with its worker, manifest and icons is at most 64 KiB gzipped', () => {
  const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
  const files = ['index.html', 'service-worker.js', 'manifest.webmanifest', ...manifest.icons.map((icon) => icon.src)];
  const sizes = files.map((name) => [name, gzipped(name)]);
  const total = sizes.reduce((sum, [, size]) => sum + size, 0);
  assert.ok(total <= limit, `${total} bytes: ${sizes.map(([name, size]) => `${name} ${size}`).join(', ')}`);
});

test('the single-file page is at most 64 KiB gzipped', () => {
  const [single] = readdirSync(folder).filter((name) => /^Prismonth-.*-web\.html$/.test(name));
  assert.ok(single, 'no single-file page in build/web');
  const size = gzipped(single);
  assert.ok(size <= limit, `${size} bytes`);
});
