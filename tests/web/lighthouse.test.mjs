// Lighthouse on the served page, in Chromium: 100 for accessibility and for best practices. Its
// four scores are reported; performance is not held to a figure, as it depends on the machine, nor
// is SEO, whose check of robots.txt is a fetch from inside the page, which the page's policy
// refuses.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import lighthouse from 'lighthouse';

import { launch } from './engines.mjs';
import { serveFolder } from './server.mjs';
import { root } from './fixtures.mjs';

test('Lighthouse scores the served page 100 for accessibility and best practices', async (context) => {
  const server = await serveFolder(join(root, 'build/web'));
  const browser = await launch('chromium');
  try {
    const port = Number(new URL(browser.puppeteer.wsEndpoint()).port);
    const { lhr } = await lighthouse(`${server.origin}/index.html`, {
      port,
      logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      // The page on this machine, as it is: no slowed network or processor.
      throttlingMethod: 'provided',
      screenEmulation: { disabled: true },
      formFactor: 'desktop',
    });
    const scores = Object.fromEntries(Object.values(lhr.categories).map((category) => [category.id, Math.round(category.score * 100)]));
    context.diagnostic(`Lighthouse ${lhr.lighthouseVersion}: ${Object.entries(scores).map(([id, score]) => `${id} ${score}`).join(', ')}`);
    const failed = (id) => lhr.categories[id].auditRefs
      .map((ref) => lhr.audits[ref.id])
      .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative' && audit.scoreDisplayMode !== 'manual')
      .map((audit) => `${audit.id}: ${audit.title} ${JSON.stringify(audit.details?.items ?? [])}`);
    if (scores.seo < 100) context.diagnostic(`SEO, not held to a figure: ${failed('seo').join('; ')}`);
    assert.equal(scores.accessibility, 100, failed('accessibility').join('; '));
    assert.equal(scores['best-practices'], 100, failed('best-practices').join('; '));
  } finally {
    await browser.close();
    await server.close();
  }
});
