// Serves the built page on 127.0.0.1 only. `node serve.mjs DIR [PORT]`; port 0 picks a free one.
// A test may answer POSTs itself (`onPost(path, body)` returns the status and reply text).
// A file with a compressed copy beside it (FILE.br, FILE.gz: the web build writes them) is sent
// as that copy to a browser that accepts it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8', '.css': 'text/css; charset=utf-8', '.png': 'image/png',
};

// Best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The codings an Accept-Encoding header allows (a q of 0 refuses one).
function acceptedEncodings(header) {
  const out = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

export function serve(dir, port = 0, onPost = null) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    if (req.method === 'POST') {
      const chunks = [];
      for await (const c of req) chunks.push(c);
      const answer = onPost ? onPost(req.url, Buffer.concat(chunks).toString('utf8')) : { status: 404, body: '' };
      res.writeHead(answer.status, { 'Content-Type': 'application/json; charset=utf-8' }).end(answer.body);
      return;
    }
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    // Nothing outside the page's folder is served.
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                      'Vary': 'Accept-Encoding' };
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    for (const [encoding, suffix] of ENCODINGS) {
      if (!accepted.has(encoding)) continue;
      try {
        const body = await readFile(file + suffix);
        res.writeHead(200, { ...headers, 'Content-Encoding': encoding }).end(body);
        return;
      } catch {}
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  const server = await serve(dir || '.', Number(port || 8080));
  console.log(`serving ${resolve(dir || '.')} on http://127.0.0.1:${server.address().port}/`);
}
