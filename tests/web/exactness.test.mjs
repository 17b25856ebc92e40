// The core as WebAssembly converts exactly as the native core does: every colour to its stored
// floats and back, and millions of stored float bit patterns to bytes, compared as digests block by
// block (tests/colour_tables/conversion_digest.cpp).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { root } from './fixtures.mjs';

const run = promisify(execFile);
const options = { maxBuffer: 1 << 20 };

test('the wasm conversion equals the native one for every colour and 4 million float patterns', async () => {
  const [native, wasm] = await Promise.all([
    run(join(root, 'build/native/tests/conversion_digest'), [], options),
    run(process.execPath, [join(root, 'build/web-tests/tests/conversion_digest.js')], options),
  ]);
  const nativeLines = native.stdout.trim().split('\n');
  const wasmLines = wasm.stdout.trim().split('\n');
  // 16 blocks of 2^20 colours, 4 of 2^20 patterns.
  assert.equal(nativeLines.length, 20);
  assert.match(nativeLines[0], /^colours 0 [0-9a-f]{16}$/);
  assert.match(nativeLines[19], /^patterns 3 [0-9a-f]{16}$/);
  assert.deepEqual(wasmLines, nativeLines);
});
