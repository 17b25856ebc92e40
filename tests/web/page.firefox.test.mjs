// The page's tests in Firefox ESR.

import { pageSuite } from './page_suite.mjs';

pageSuite('firefox');
