// The page stays small: everything it loads, and the single-file page, at most 64 KiB gzipped.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { root } from './fixtures.mjs';

const folder = join(root, 'build/web');
const limit = 64 * 1024;
const gzipped = (name) => gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;

test('the page, which loads nothing else, is at most 64 KiB gzipped', () => {
  const size = gzipped('index.html');
  assert.ok(size <= limit, `${size} bytes`);
});

test('the single-file page is at most 64 KiB gzipped', () => {
  const [single] = readdirSync(folder).filter((name) => /^Prismonth-.*-web\.html$/.test(name));
  assert.ok(single, 'no single-file page in build/web');
  const size = gzipped(single);
  assert.ok(size <= limit, `${size} bytes`);
});
