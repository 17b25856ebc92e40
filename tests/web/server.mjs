// The web server of the page's tests and benchmark: the files of a folder on a free port of the
// loopback address, which a test can stop to take the page offline.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// extra maps a path such as '/blank.html' to a body served as well. The origin stays the same
// across a stop and a start, as a site's does when it comes back.
export async function serveFolder(folder, extra = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    try {
      const body = extra[path] ?? await readFile(join(folder, path.endsWith('/') ? `${path}index.html` : path));
      const type = contentTypes[extname(path.endsWith('/') ? 'index.html' : path)] || 'application/octet-stream';
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  const stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => (server.listening ? stop() : Promise.resolve()),
    stop,
    start: () => new Promise((resolve) => server.listen(port, '127.0.0.1', resolve)),
  };
}
