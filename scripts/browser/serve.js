// A static file server for the browser tests and `play.sh --browser`: serves FOLDER on PORT with
// the types a browser needs (application/wasm lets it compile the game while it downloads).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Starts serving; resolves to the server once it listens (port 0 picks a free one).
function serve(folder, port, host) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      // The page and its worker are always asked for afresh; every other name carries its hash.
      const base = path.basename(file);
      const fresh = base === 'index.html' || base === 'sw.js';
      res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                          'Cache-Control': fresh ? 'no-cache' : 'public, max-age=31536000, immutable'});
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  const [folder, port = '8080', host = '0.0.0.0'] = process.argv.slice(2);
  serve(folder, Number(port), host).then((server) => {
    console.log(`serving ${folder} on http://localhost:${server.address().port}/`);
  });
}
