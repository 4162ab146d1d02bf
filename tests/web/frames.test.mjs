// Frames of the page match the desktop player's at the same clock time (same report, same seed).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { assertSameFrame, usePage } from './harness.mjs';

usePage();

describe('frames match the desktop player', () => {
  const cases = [
    { report: 'plain', clock: 1.5, what: 'battle', tree: /RoleNode tag=10 / },
    { report: 'plain', clock: 8, what: 'result', tree: /battleend_confirm/ },
    { report: 'narrow', clock: 1.5, what: 'battle on the narrow points', tree: /RoleNode tag=1 z=9 pos=\(268.33,389.50\)/ },
    { report: 'guide', clock: 8, what: 'result with the tap hand', tree: /GuideDialog/ },
    { report: 'team', clock: 3, what: 'team battle', tree: /GroupSprite name="defense_team"/ },
    { report: 'team', clock: 12, what: 'team result', tree: /GCombatFinishLayer/ },
  ];
  for (const c of cases) test(`${c.report}: ${c.what} at ${c.clock} s`, () => assertSameFrame(c.report, c.clock, c.tree));
});

