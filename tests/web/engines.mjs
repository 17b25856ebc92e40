// The three browser engines the page is tested in, from Debian's packages, behind one small
// interface so that each test is written once:
//   chromium  Chromium, headless, through puppeteer-core (the DevTools protocol)
//   firefox   Firefox ESR, headless, through puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser under WebKitWebDriver (classic WebDriver, plain HTTP), on
//             an Xvfb display of its own
// launch(name, { scheme }) gives a browser whose pages prefer the light or dark scheme;
// browser.newPage({ width, height }) a fresh page with that viewport, as a first visit has.
// Where an engine lacks something a test needs, browser.lacks(feature) says so in words, which
// the test names when it leaves the step out.

import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';

export const engineNames = ['chromium', 'firefox', 'webkit'];

export const paths = {
  chromium: process.env.PRISMONTH_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.PRISMONTH_FIREFOX || '/usr/bin/firefox-esr',
  webkitDriver: process.env.PRISMONTH_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver',
  miniBrowser: process.env.PRISMONTH_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
};

// What each engine cannot do here, in the words a skipped step gives.
const lacking = {
  chromium: {},
  firefox: {
    fileSystemAccess: 'Firefox has no File System Access API',
    launchQueue: 'Firefox has no launchQueue (file handling of installed pages)',
    downloadFolder: 'Firefox under puppeteer-core keeps no download folder to read',
    scriptsOff: 'Firefox under WebDriver BiDi cannot turn off one page\'s scripts',
  },
  webkit: {
    fileSystemAccess: 'WebKit has no File System Access API',
    launchQueue: 'WebKit has no launchQueue (file handling of installed pages)',
    downloadFolder: 'WebKit\'s MiniBrowser under WebDriver keeps no download folder to read',
    initScript: 'classic WebDriver runs no script before the page\'s own',
    scriptsOff: 'classic WebDriver cannot turn off one page\'s scripts',
    narrowWindow: 'WebKit\'s MiniBrowser window is no narrower than its toolbar',
  },
};

export const engineLabels = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };

// Why the engine cannot take a step that needs the feature, or undefined when it can.
export const engineLacks = (name, feature) => lacking[name][feature];

const rootUser = process.getuid?.() === 0;

export async function launch(name, { scheme = 'light' } = {}) {
  const browser = name === 'webkit' ? await launchWebKit(scheme) : await launchPuppeteer(name, scheme);
  browser.name = name;
  browser.label = engineLabels[name];
  browser.scheme = scheme;
  // Why this engine cannot take the step, or undefined when it can.
  browser.lacks = (feature) => engineLacks(name, feature);
  return browser;
}

// The keys a test presses, by the names puppeteer gives them.
const modifiers = ['Control', 'Shift', 'Alt'];
const splitKeys = (keys) => keys === '+' ? ['+'] : keys.split('+');

async function launchPuppeteer(name, scheme) {
  const options = name === 'chromium'
    ? {
      browser: 'chrome',
      executablePath: paths.chromium,
      args: [
        '--disable-gpu',
        '--disable-background-networking',
        '--disable-component-update',
        '--no-first-run',
        '--disable-sync',
        // The sandbox cannot start as root.
        ...(rootUser ? ['--no-sandbox'] : []),
      ],
    }
    : {
      browser: 'firefox',
      executablePath: paths.firefox,
      extraPrefsFirefox: {
        // 0 dark, 1 light: Firefox has no emulation of the scheme over BiDi.
        'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
        'browser.download.folderList': 2,
      },
    };
  const browser = await puppeteer.launch({ ...options, headless: true });
  return {
    puppeteer: browser,
    async newPage({ width = 1024, height = 768, initScript, downloadPath } = {}) {
      const context = await browser.createBrowserContext(
        downloadPath ? { downloadBehavior: { policy: 'allow', downloadPath } } : {});
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.setViewport({ width, height });
      if (name === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      if (initScript) await page.evaluateOnNewDocument(initScript);
      return {
        context,
        raw: page,
        goto: (url) => page.goto(url, { waitUntil: 'load' }),
        reload: () => page.reload({ waitUntil: 'load' }),
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        // A script's text run in the page as the driver's own, which the page's policy allows.
        inject: (source) => page.evaluate(source),
        resize: (w, h) => page.setViewport({ width: w, height: h }),
        setFiles: async (selector, path) => (await page.$(selector)).uploadFile(path),
        click: (selector) => page.click(selector),
        async press(keys) {
          const parts = splitKeys(keys);
          const held = parts.filter((key) => modifiers.includes(key));
          const key = parts.find((part) => !modifiers.includes(part));
          for (const modifier of held) await page.keyboard.down(modifier);
          await page.keyboard.press(key === 'Space' ? ' ' : key);
          for (const modifier of held.reverse()) await page.keyboard.up(modifier);
        },
        screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
        errors: async () => errors,
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// WebDriver's codes for the keys the tests press.
const webDriverKeys = {
  Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Tab: '\uE004', Enter: '\uE007', Space: ' ', Escape: '\uE00C',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    }).on('error', reject);
  });
}

// An Xvfb display of its own: its number, as Xvfb writes it once it is ready.
function startDisplay() {
  const display = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let written = '';
    display.stdio[3].on('data', (data) => {
      written += data;
      if (written.includes('\n')) resolve({ name: `:${written.trim()}`, stop: () => display.kill() });
    });
    display.on('error', reject);
    display.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
}

async function launchWebKit(scheme) {
  const display = await startDisplay();
  const port = await freePort();
  // WebKitGTK takes the scheme from the GTK theme.
  const env = { ...process.env, DISPLAY: display.name, GTK_THEME: scheme === 'dark' ? 'Adwaita:dark' : 'Adwaita' };
  const driver = spawn(paths.webkitDriver, [`--port=${port}`], { env, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  // No call waits for ever: a MiniBrowser that failed to start leaves its session's request open.
  async function call(method, path, body, timeout = 60000) {
    const response = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeout),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }
  for (let tries = 0; ; tries++) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch (error) {
      if (tries > 100) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return {
    async newPage({ width = 1024, height = 768, initScript, downloadPath } = {}) {
      if (initScript) throw new Error(lacking.webkit.initScript);
      if (downloadPath) throw new Error(lacking.webkit.downloadFolder);
      const capabilities = { alwaysMatch: { 'webkitgtk:browserOptions': { binary: paths.miniBrowser, args: ['--automation'] } } };
      let sessionId;
      for (let tries = 1; !sessionId; tries++) {
        try {
          ({ sessionId } = await call('POST', '/session', { capabilities }, 20000));
        } catch (error) {
          if (tries === 3) throw error;
        }
      }
      const session = (path) => `/session/${sessionId}${path}`;
      const element = async (selector) => {
        const found = await call('POST', session('/element'), { using: 'css selector', value: selector });
        return Object.values(found)[0];
      };
      const evaluate = async (fn, ...args) => {
        const script = `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn})(...arguments[0]))
            .then((value) => done({ value: value === undefined ? null : value }),
                  (error) => done({ error: String(error && error.message || error) }));`;
        const result = await call('POST', session('/execute/async'), { script, args: [args] });
        if (result.error !== undefined) throw new Error(result.error);
        return result.value;
      };
      // The window's size for a viewport of the size asked: the toolbar takes the difference.
      const resize = async (w, h) => {
        await call('POST', session('/window/rect'), { width: w, height: h });
        const inner = await evaluate(() => [window.innerWidth, window.innerHeight]);
        await call('POST', session('/window/rect'), { width: 2 * w - inner[0], height: 2 * h - inner[1] });
      };
      const page = {
        goto: async (url) => {
          await call('POST', session('/url'), { url });
          // Errors from here on; classic WebDriver has no event for them.
          await evaluate(() => {
            window.pageErrors = [];
            window.addEventListener('error', (event) => window.pageErrors.push(event.message));
          });
        },
        reload: () => call('POST', session('/refresh'), {}),
        evaluate,
        inject: (source) => call('POST', session('/execute/sync'), { script: `${source};\nreturn null;`, args: [] }),
        resize,
        setFiles: async (selector, path) => call('POST', session(`/element/${await element(selector)}/value`), { text: path }),
        click: async (selector) => call('POST', session(`/element/${await element(selector)}/click`), {}),
        async press(keys) {
          const codes = splitKeys(keys).map((key) => webDriverKeys[key] ?? key);
          const actions = [...codes.map((value) => ({ type: 'keyDown', value })),
            ...codes.reverse().map((value) => ({ type: 'keyUp', value }))];
          await call('POST', session('/actions'), { actions: [{ type: 'key', id: 'keyboard', actions }] });
          await call('DELETE', session('/actions'));
        },
        screenshot: async () => Buffer.from(await call('GET', session('/screenshot')), 'base64'),
        errors: () => evaluate(() => window.pageErrors || []),
        close: () => call('DELETE', session('')),
      };
      await resize(width, height);
      return page;
    },
    async close() {
      driver.kill();
      display.stop();
    },
  };
}
