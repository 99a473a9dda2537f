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

// Replaces a text field's content with keys: select all, then type.
async function typeInto(selector, text) {
  await page.click(selector);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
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
async function setControls({ digits = 4, from = '', fsuipc = false, bgl = false, plan = null }) {
  if (await page.$eval('#digits', (field) => field.value) !== String(digits)) {
    await typeInto('#digits', String(digits));
  }
  if (await page.$eval('#from', (select) => select.value) !== from) await chooseForm(from);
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
function toolArguments({ digits = 4, from = '', fsuipc = false, bgl = false, plan = null }) {
  const args = ['--digits', String(digits)];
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
  const profile = fs.mkdtempSync(path.join(OUT, 'profile-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,  // the flag below: Chromium's own headless mode, with no display
    pipe: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  await openPage();
});

after(async () => {
  await browser?.close();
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
