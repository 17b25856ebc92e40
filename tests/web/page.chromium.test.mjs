// The page's tests in Chromium.

import { pageSuite } from './page_suite.mjs';

pageSuite('chromium');
