// The page's tests in WebKitGTK.

import { pageSuite } from './page_suite.mjs';

pageSuite('webkit');
