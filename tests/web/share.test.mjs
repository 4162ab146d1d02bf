// The result screen's share post goes to the report's shareUrl through the browser's fetch.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { REPORTS, answerPosts, calls, openPage, posts, server, tapDesign, tree, waitForTree, usePage } from './harness.mjs';

usePage();

describe('the share post goes through the browser', () => {
  const plain = JSON.parse(readFileSync(join(REPORTS, 'plain.json'), 'utf8'));
  const SHARE = { x: 383, y: 259 };
  const OFFERED = 'name="share_btn" z=0 pos=(383,259)  touch';
  const cases = [
    { what: 'accepted: the button is spent, with the hint', answer: { status: 200, body: '{"status":1}' },
      spent: true, hint: true },
    { what: 'refused: the button is spent, no hint', answer: { status: 200, body: '{"status":0}' },
      spent: true, hint: false },
    { what: 'a transport failure: the network hint, the button stays', answer: { status: 500, body: '' },
      spent: false, hint: true },
    { what: 'an unreadable reply: the network hint, the button stays', answer: { status: 200, body: '<html>' },
      spent: false, hint: true },
  ];
  for (const c of cases) {
    test(c.what, async () => {
      posts.length = 0;
      answerPosts(c.answer);
      const page = await openPage();
      const report = structuredClone(plain);
      report.info.first = 1;  // a first clear offers the share
      report.shareUrl = `http://127.0.0.1:${server.address().port}/share?uid=60001`;
      await page.evaluate((text) => window.hgEnter(text), JSON.stringify(report));
      await waitForTree(page, OFFERED);
      await tapDesign(page, SHARE.x, SHARE.y);
      await page.waitForFunction(() => window.hgDumpTree().includes('HintDialog') ||
                                       window.hgDumpTree().includes('share_btn" z=0 pos=(383,259) visible=false'),
                                 null, { timeout: 5000 });
      const shown = await tree(page);
      assert.deepEqual(posts.map((p) => p.path), ['/share?uid=60001']);
      assert.doesNotMatch(shown, /tag=7891/, 'the wait spinner is closed');
      assert.equal(shown.includes(OFFERED), !c.spent);
      assert.equal(shown.includes('HintDialog'), c.hint);
      assert.deepEqual(await calls(page), []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
