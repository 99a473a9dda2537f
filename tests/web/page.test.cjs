// The converter page in headless Chromium, driven with real key presses and clicks: what it shows
// equals what the console tool prints, it works with the keyboard alone, axe-core finds no
// accessibility violation, and screenshots at a phone and a desktop width.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const PAGE = process.env.TAVIK_PAGE;
const TAVIK = process.env.TAVIK_CLI;
const OUT = process.env.TAVIK_WEB_OUT;
const PAGE_URL = `file://${PAGE}`;
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const NONE_TEXT = 'none (beyond 90 degrees)';
const DESKTOP = { width: 1280, height: 900 };
const PHONE = { width: 375, height: 812, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let browser;
let page;
let profile;
const requests = [];
const problems = [];

// --- The console tool ----------------------------------------------------------------------------

// What `tavik --json ARGS -- INPUTS...` prints: one record per input, and the message of each that
// failed, without its "tavik: line N: " prefix.
function tavik(args, inputs) {
  const run = spawnSync(TAVIK, ['--json', ...args, '--', ...inputs], { encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `tavik ${args.join(' ')} exited ${run.status}: ${run.stderr}`);
  const records = run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
  assert.equal(records.length, inputs.length);
  const messages = new Map();
  for (const line of run.stderr.split('\n').filter(Boolean)) {
    const match = /^tavik: line ([0-9]+): (.*)$/.exec(line);
    assert.ok(match, `unexpected message from tavik: ${line}`);
    messages.set(Number(match[1]) - 1, match[2]);
  }
  return records.map((record, i) => ({ record, message: messages.get(i) ?? '' }));
}

// What the page must show for one record of the tool.
function expectedView({ record, message }) {
  const keys = Object.keys(record).filter((key) => key !== 'input' && key !== 'error');
  return {
    message,
    rows: 'error' in record ? null : keys.map((key) => ({
      key, text: record[key] ?? NONE_TEXT, copyable: record[key] !== null,
    })),
  };
}

// --- Driving the page ----------------------------------------------------------------------------

async function openPage(viewport = DESKTOP) {
  await page.setViewport(viewport);
  await page.goto(PAGE_URL);
  await page.waitForSelector('body[data-ready="true"]');
}

async function focus(selector) {
  await page.focus(selector);
  assert.equal(await page.evaluate(() => document.activeElement.id || document.activeElement.name),
               selector.replace(/^#/, ''));
}

// Replaces a text field's content with keys: select all, then type. A long text arrives as one
// insertion, as a paste does, to keep the test quick.
const LONGEST_TYPED = 64;
async function typeInto(selector, text) {
  await page.click(selector);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text.length > LONGEST_TYPED) {
    await page.keyboard.sendCharacter(text);
  } else if (text) {
    await page.keyboard.type(text);
  }
}

// Chooses an option of the "Read the input as" list with the arrow keys.
async function chooseForm(from) {
  const values = await page.$$eval('#from option', (options) => options.map((option) => option.value));
  const index = values.indexOf(from);
  assert.notEqual(index, -1, `no form ${from}`);
  await focus('#from');
  await page.keyboard.press('Home');
  for (let i = 0; i < index; i++) await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval('#from', (select) => select.value), from);
}

// Clicks a check box until it is as wanted.
async function setChecked(selector, wanted) {
  if (await page.$eval(selector, (box) => box.checked) !== wanted) await page.click(selector);
  assert.equal(await page.$eval(selector, (box) => box.checked), wanted);
}

// Sets every control for a row of the table the way a user would.
async function setControls({ digits = 4, position = false, lonFirst = false, from = '', fsuipc = false, bgl = false,
                             plan = null }) {
  if (await page.$eval('#digits', (field) => field.value) !== String(digits)) {
    await typeInto('#digits', String(digits));
  }
  await page.click(`#reading input[value="${position ? 'position' : 'angle'}"]`);
  if (position) await setChecked('#lon-first', lonFirst);
  if (!position && await page.$eval('#from', (select) => select.value) !== from) await chooseForm(from);
  await setChecked('#fsuipc', fsuipc);
  await setChecked('#bgl', bgl);
  await setChecked('#plan', plan !== null);
  if (plan === '--lat' || plan === '--lon') await page.click(`#axis input[value="${plan}"]`);
}

// What the page shows: the message under the input and every result row.
async function view() {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#results .row')].map((row) => ({
      key: row.dataset.key,
      label: row.querySelector('dt').textContent,
      text: row.querySelector('.value').textContent,
      copyable: !row.querySelector('.copy').disabled,
    }));
    return { message: document.getElementById('input-message').textContent, rows };
  });
}

// The options of a table row as the console tool takes them.
function toolArguments({ digits = 4, position = false, lonFirst = false, from = '', fsuipc = false, bgl = false,
                         plan = null }) {
  const args = ['--digits', String(digits)];
  if (position) args.push('--pairs');
  if (lonFirst) args.push('--lon-first');
  if (from) args.push('--from', from);
  if (fsuipc) args.push('--fsuipc');
  if (bgl) args.push('--bgl');
  if (plan !== null) args.push('--plan', ...(plan ? [plan] : []));
  return args;
}

async function axeViolations() {
  await page.evaluate(AXE);
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

before(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  profile = fs.mkdtempSync(path.join(OUT, 'profile-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,  // the flag below: Chromium's own headless mode, with no display
    pipe: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  page = await browser.newPage();
  page.setDefaultTimeout(5000);
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  await openPage();
});

after(async () => {
  await browser?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});


test('shows the five notations as each key is typed', async () => {
  await openPage();
  await page.click('#input');
  await page.keyboard.type('N 45');
  const [partial] = tavik(toolArguments({}), ['N 45']).map(expectedView);
  assert.deepEqual((await view()).rows.map((row) => row.text), partial.rows.map((row) => row.text));
  await page.keyboard.type(' 30 15.5');
  const shown = await view();
  assert.deepEqual(shown.rows.map((row) => [row.label, row.text]), [
    ['Degrees, Minutes, Seconds', '+045* 30\' 15.5000"'],
    ['Degrees, Minutes', '+045* 30.2583\''],
    ['Degrees', '+045.5043*'],
    ['SIF48 (Latitude)', '0004D2996h, 0C1ADh'],
    ['ANGL48 (Longitude)', '0205BCE57h, 0A259h'],
  ]);
  assert.equal(shown.message, '');
});

// Inputs and controls whose every shown text must equal the console tool's output byte for byte:
// angles in each notation, every digits value, the simulator forms both ways, and failures.
const LONG_DIGITS = '45.1234567890123456789012345';  // past what one division reads exactly
const TABLE = [
  ...Array.from({ length: 11 }, (_, digits) => ({ input: '-122 25 08.123456789', digits })),
  ...Array.from({ length: 11 }, (_, digits) => ({ input: '89 59 59.99999999999', digits })),
  { input: '45:30:15.5W' },
  { input: '-122.4194' },
  { input: 'S 33 51 54.5' },
  { input: '47° 36′ 22.32″ N' },
  { input: '47º 36’ 22.32” E' },
  { input: '180' },
  { input: '-180' },
  { input: '0' },
  { input: '-0.00000001', digits: 10 },
  { input: LONG_DIGITS, digits: 10 },
  { input: `0.${'0'.repeat(250)}1`, digits: 10 },
  { input: '9'.repeat(250) },
  { input: '45 30', digits: 0 },
  { input: '45 70' },
  { input: '181' },
  { input: 'abc' },
  { input: 'N' },
  { input: '1'.repeat(300) },
  { input: '0004D2996h, 0C1ADh', from: 'sif48' },
  { input: '0x4D2996 0xC1AD', from: 'sif48', digits: 7 },
  { input: '0205BCE57h, 0A259h', from: 'angl48' },
  { input: '0x00506E4377B425EC', from: 'fsuipc-lat' },
  { input: '-6267195897449886720', from: 'fsuipc-lon' },
  { input: '0x07915508', from: 'bgl-lat' },
  { input: '126965000', from: 'bgl-lon' },
  { input: '12', from: 'sif48' },
  { input: '0x40000000', from: 'bgl-lat' },
  { input: 'zz', from: 'fsuipc-lat' },
  { input: 'N 45 30 15.5', fsuipc: true, bgl: true },
  { input: '95', fsuipc: true, bgl: true },
  { input: '-179.9999999', bgl: true, digits: 9 },
  { input: '47 25 54', plan: '--lat' },
  { input: '-122.30833', plan: '--lon', fsuipc: true },
  { input: '95', plan: '--lat' },
  { input: '0004D2996h, 0C1ADh', from: 'sif48', plan: '', bgl: true },
  { input: '0205BCE57h, 0A259h', from: 'angl48', plan: '', fsuipc: true },
  // Strict reading and the compact forms of aviation documents.
  { input: '45,5' },
  { input: 'N45 S' },
  { input: '-12 N' },
  { input: '45.5 30' },
  { input: '45 60' },
  { input: 'N 95' },
  { input: '1.5E2' },
  { input: '472817.46N' },
  { input: 'W12218' },
  { input: 'N4728.5', plan: '--lat' },
  { input: '12345N' },
  { input: `0.${'0'.repeat(400)}1` },
  // Positions.
  ...Array.from({ length: 11 }, (_, digits) => ({ input: '47.6062, -122.3321', position: true, digits })),
  { input: 'N47° 36′ 22.32″ W122° 19′ 55.56″', position: true },
  { input: '47°36\'22.3"N 122°19\'55.6"W', position: true, fsuipc: true, bgl: true },
  { input: '472817.46N1221834.51W', position: true, plan: '' },
  { input: 'N47° 25\' 54.00",W122° 18\' 30.00",+000433.00', position: true, plan: '' },
  { input: '-122.3321, 47.6062, 120', position: true, lonFirst: true, plan: '' },
  { input: '47.6062 -122.3321', position: true, bgl: true },
  { input: '47 36 22 122 19 55', position: true },
  { input: '95, 10', position: true },
  { input: '47N, 10N', position: true },
  { input: '47.6062', position: true },
];

test('shows what tavik prints, byte for byte, for a table of inputs', async () => {
  await openPage();
  // One run of the tool for each set of options.
  const expected = new Map();
  const groups = new Map();
  for (const row of TABLE) {
    const key = toolArguments(row).join(' ');
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(row);
  }
  for (const rows of groups.values()) {
    const results = tavik(toolArguments(rows[0]), rows.map((row) => row.input));
    rows.forEach((row, i) => expected.set(row, expectedView(results[i])));
  }
  const failures = [];
  for (const row of TABLE) {
    await setControls(row);
    await typeInto('#input', row.input);
    const shown = await view();
    for (const { key, label } of shown.rows) {
      if (label === key) failures.push(`${JSON.stringify(row)}: no label for ${key}`);
    }
    const want = expected.get(row);
    const got = {
      message: shown.message,
      rows: want.rows === null ? (shown.rows.every((r) => r.text === '' && !r.copyable) ? null : shown.rows)
                               : shown.rows.map(({ key, text, copyable }) => ({ key, text, copyable })),
    };
    try {
      assert.deepEqual(got, want);
    } catch {
      failures.push(`${JSON.stringify(row)}\n  page:  ${JSON.stringify(got)}\n  tavik: ${JSON.stringify(want)}`);
    }
  }
  assert.equal(failures.join('\n'), '', 'the page differs from tavik');
});

test('remembers the digits in local storage, and refuses digits outside 0 to 10', async () => {
  await openPage();
  await typeInto('#digits', '7');
  await typeInto('#input', '-122.4194');
  const seven = tavik(['--digits', '7'], ['-122.4194']).map(expectedView)[0];
  await openPage();  // a new visit: the field and the texts come back with 7
  assert.equal(await page.$eval('#digits', (field) => field.value), '7');
  await typeInto('#input', '-122.4194');
  assert.deepEqual((await view()).rows.map((row) => row.text), seven.rows.map((row) => row.text));

  // On the way to "11" the field holds 1, which is in force until a good value follows.
  await typeInto('#digits', '11');
  assert.equal(await page.$eval('#digits', (field) => field.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.$eval('#digits-hint', (hint) => hint.textContent),
               'Fractional digits are a whole number from 0 to 10');
  const one = tavik(['--digits', '1'], ['-122.4194']).map(expectedView)[0];
  assert.deepEqual((await view()).rows.map((row) => row.text), one.rows.map((row) => row.text));
  await openPage();
  assert.equal(await page.$eval('#digits', (field) => field.value), '1');
  await typeInto('#digits', '4');
  assert.equal(await page.$eval('#digits', (field) => field.getAttribute('aria-invalid')), null);
});

test('the switches show their forms, and the copy buttons copy what is shown', async () => {
  await openPage();
  // Reading the clipboard back needs a grant; writeText wants the sanitized-write one when grants are given.
  await browser.defaultBrowserContext().overridePermissions(PAGE_URL, ['clipboard-read', 'clipboard-sanitized-write']);
  await typeInto('#input', '47 25 54');
  assert.equal(await page.$eval('#axis', (set) => set.hidden), true);
  await page.click('#plan');
  assert.equal(await page.$eval('#axis', (set) => set.hidden), false);
  await page.click('#axis input[value="--lon"]');
  await page.click('#fsuipc');
  const keys = (await view()).rows.map((row) => row.key);
  assert.deepEqual(keys, ['dms', 'dm', 'deg', 'sif48', 'angl48', 'fsuipc_lat_hex', 'fsuipc_lat_dec',
                          'fsuipc_lon_hex', 'fsuipc_lon_dec', 'plan_dm', 'plan_dms']);
  assert.equal((await view()).rows.find((row) => row.key === 'plan_dms').text, 'E047° 25\' 54.00"');

  for (const key of ['plan_dms', 'sif48', 'fsuipc_lon_dec']) {
    const row = `#results .row[data-key="${key}"]`;
    const text = await page.$eval(`${row} .value`, (value) => value.textContent);
    const label = await page.$eval(`${row} dt`, (term) => term.textContent);
    await page.click(`${row} .copy`);
    await page.waitForFunction((want) => document.getElementById('copied').textContent === want, {},
                               `Copied ${label}: ${text}`);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), text);
  }
  // Choosing a form that is a latitude or a longitude answers the plan's question itself.
  await chooseForm('sif48');
  assert.equal(await page.$eval('#axis', (set) => set.hidden), true);
  await chooseForm('');
  await page.click('#plan');
  await page.click('#fsuipc');
  assert.equal(await page.$eval('#axis', (set) => set.hidden), true);
});

// The element with the focus, as the tab order names it, and whether a focus ring shows around it.
async function focused() {
  return page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    const name = element.closest('.row') ? `copy ${element.closest('.row').dataset.key}`
                                         : element.id || `${element.name}=${element.value}`;
    return { name, ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
  });
}

test('works with the keyboard alone, in a sensible tab order with a visible focus ring', async () => {
  await openPage();
  await page.evaluate(() => { window.notReloaded = true; });
  await page.keyboard.press('Tab');
  assert.equal((await focused()).name, 'input');
  await page.keyboard.type('45 30 15.5E');
  await page.keyboard.press('Enter');  // submits nothing and stays
  assert.equal(await page.evaluate(() => window.notReloaded), true);
  await page.keyboard.press('Tab');
  assert.equal((await focused()).name, 'digits');
  await page.keyboard.press('ArrowUp');  // 5
  await page.keyboard.press('Tab');
  assert.equal((await focused()).name, 'reading=angle');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown');  // SIF48 word pair: the input no longer reads
  await page.keyboard.press('ArrowUp');    // coordinate text again
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');  // FSUIPC
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');  // flight plan: asks latitude or longitude
  await page.keyboard.press('Tab');
  assert.equal((await focused()).name, 'axis=--lat');
  await page.keyboard.press('ArrowDown');  // longitude
  assert.equal((await focused()).name, 'axis=--lon');

  const want = expectedView(tavik(['--digits', '5', '--fsuipc', '--plan', '--lon'], ['45 30 15.5E'])[0]);
  const shown = await view();
  assert.deepEqual(shown.rows.map(({ key, text }) => ({ key, text })), want.rows.map(({ key, text }) => ({ key, text })));

  // The whole order, forwards from the input and back again.
  await page.focus('#input');
  const order = [];
  for (let i = 0; i < 7 + want.rows.length; i++) {
    const now = await focused();
    assert.ok(now.ring, `no focus ring on ${now.name}`);
    order.push(now.name);
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['input', 'digits', 'reading=angle', 'from', 'fsuipc', 'bgl', 'plan', 'axis=--lon',
                           ...want.rows.map((row) => `copy ${row.key}`)].slice(0, order.length));
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal((await focused()).name, order.at(-1));

  // A copy button pressed with Enter.
  await page.focus('#results .row[data-key="plan_dm"] .copy');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('copied').textContent.startsWith('Copied Flight Plan (Minutes): '));

  // The switch to positions with the arrow keys: the halves' own rows, and no axis to ask.
  await page.focus('#reading input:checked');
  await page.keyboard.press('ArrowDown');
  assert.equal((await focused()).name, 'reading=position');
  await page.keyboard.press('Tab');
  assert.equal((await focused()).name, 'lon-first');
  await page.keyboard.press('Tab');
  assert.equal((await focused()).name, 'fsuipc');
  await page.focus('#input');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('4728N12218W');
  const position = expectedView(tavik(['--digits', '5', '--pairs', '--fsuipc', '--plan'], ['4728N12218W'])[0]);
  assert.deepEqual((await view()).rows.map(({ key, text }) => ({ key, text })),
                   position.rows.map(({ key, text }) => ({ key, text })));
  await setControls({});
});

test('axe-core finds no accessibility violation; screenshots at a phone and a desktop width', async () => {
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    await openPage(viewport);
    assert.deepEqual(await axeViolations(), [], `${name}, empty`);
    await typeInto('#input', '45 70');
    assert.deepEqual(await axeViolations(), [], `${name}, failed input`);
    await page.screenshot({ path: path.join(OUT, `${name}-error.png`), fullPage: true });
    await setControls({ position: true, bgl: true, plan: '' });
    await typeInto('#input', '47°36\'22.3"N 122°19\'55.6"W');
    await page.click('#results .row .copy');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
    await page.focus('#input');
    assert.deepEqual(await axeViolations(), [], `${name}, every form`);
    await page.screenshot({ path: path.join(OUT, `${name}.png`), fullPage: true });
    await setControls({});
  }
});

test('loads nothing from anywhere and logs no error', () => {
  const elsewhere = requests.filter((url) => url !== PAGE_URL && !url.startsWith('data:'));
  assert.deepEqual(elsewhere, []);
  assert.deepEqual(problems, []);
});
