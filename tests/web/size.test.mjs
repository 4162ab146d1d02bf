// What the page downloads to reach its first battle frame, compressed as its host sends it. The
// time to that frame is reported, not held to a limit: a test takes no timings.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, usePage } from './harness.mjs';

usePage();

const MAX_TRANSFER = 4 * 1024 * 1024;

test('the page downloads at most 4 MiB up to its first battle frame', async (t) => {
  const sizes = [];
  const page = await openPage({
    report: 'plain',
    onPage: (p) => p.on('requestfinished', (request) => sizes.push(request.sizes().then((s) => ({
      url: request.url(), bytes: s.responseHeadersSize + s.responseBodySize }))))
  });
  await page.waitForFunction(() => window.hgEvents.some((e) => e.what === 'first-frame'), null, { timeout: 30000 });
  const first = await page.evaluate(() => window.hgEvents.find((e) => e.what === 'first-frame').at);
  const loaded = await Promise.all(sizes);
  const total = loaded.reduce((sum, s) => sum + s.bytes, 0);
  for (const s of loaded) t.diagnostic(`${new URL(s.url).pathname}: ${s.bytes} bytes`);
  t.diagnostic(`transfer ${total} bytes, first battle frame ${Math.round(first)} ms after the page began loading`);
  assert.ok(loaded.some((s) => s.url.endsWith('.wasm')) && loaded.some((s) => s.url.endsWith('.data')));
  assert.ok(total <= MAX_TRANSFER, `${total} bytes downloaded`);
  assert.deepEqual(page.errors, []);
  await page.close();
});
