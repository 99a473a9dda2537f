// The converter page: reads the controls, asks the engine for the record `tavik --json` would write,
// and shows its texts as they come, each with a copy button.

// The labels of the record's fields, in the console tool's words; a field not named here shows under its key.
const LABELS = {
  dms: 'Degrees, Minutes, Seconds',
  dm: 'Degrees, Minutes',
  deg: 'Degrees',
  sif48: 'SIF48 (Latitude)',
  angl48: 'ANGL48 (Longitude)',
  fsuipc_lat_hex: 'FSUIPC (Latitude), hex',
  fsuipc_lat_dec: 'FSUIPC (Latitude), decimal',
  fsuipc_lon_hex: 'FSUIPC (Longitude), hex',
  fsuipc_lon_dec: 'FSUIPC (Longitude), decimal',
  bgl_lat_hex: 'BGL (Latitude), hex',
  bgl_lat_dec: 'BGL (Latitude), decimal',
  bgl_lon_hex: 'BGL (Longitude), hex',
  bgl_lon_dec: 'BGL (Longitude), decimal',
  plan_dm: 'Flight Plan (Minutes)',
  plan_dms: 'Flight Plan (Seconds)',
  lat_dms: 'Latitude Degrees, Minutes, Seconds',
  lat_dm: 'Latitude Degrees, Minutes',
  lat_deg: 'Latitude Degrees',
  lon_dms: 'Longitude Degrees, Minutes, Seconds',
  lon_dm: 'Longitude Degrees, Minutes',
  lon_deg: 'Longitude Degrees',
  plan_fs9: 'Flight Plan (FS9)',
  plan_fsx: 'Flight Plan (FSX)',
};
// What the console tool prints for a form that cannot show the position (a JSON null).
const NONE_TEXT = 'none (beyond 90 degrees)';
// The --from forms whose values are latitudes or longitudes: --plan takes its axis from them.
const FORM_AXIS = {
  'sif48': '--lat', 'angl48': '--lon', 'fsuipc-lat': '--lat', 'fsuipc-lon': '--lon',
  'bgl-lat': '--lat', 'bgl-lon': '--lon',
};
// An input each --from form always converts, for the record's keys while the field is empty or wrong;
// a position's has two values.
const SAMPLE_INPUT = {
  '': '0', 'sif48': '0 0', 'angl48': '0 0', 'fsuipc-lat': '0', 'fsuipc-lon': '0', 'bgl-lat': '0', 'bgl-lon': '0',
};
const SAMPLE_POSITION = '0 0';
const DIGITS_KEY = 'tavik.digits';
const DEFAULT_DIGITS = 4;

const $ = (id) => document.getElementById(id);
const controls = {
  input: $('input'), digits: $('digits'), reading: $('reading'), lonFirst: $('lon-first'), from: $('from'),
  fsuipc: $('fsuipc'), bgl: $('bgl'), plan: $('plan'), axis: $('axis'),
};
const results = $('results');
const inputMessage = $('input-message');
const copied = $('copied');

let engine = null;
let digits = DEFAULT_DIGITS;

// The digits text when it is a whole number from 0 to 10, else null.
function readDigits(text) {
  if (!/^[0-9]{1,2}$/.test(text)) return null;
  const value = Number(text);
  return value <= 10 ? value : null;
}

function storedDigits() {
  try {
    const value = readDigits(localStorage.getItem(DIGITS_KEY) ?? '');
    return value ?? DEFAULT_DIGITS;
  } catch {
    return DEFAULT_DIGITS;  // storage switched off: the default, every time
  }
}

function storeDigits(value) {
  try {
    localStorage.setItem(DIGITS_KEY, String(value));
  } catch {
    // Not remembered, but the page works on.
  }
}

function readsPosition() {
  return controls.reading.querySelector('input:checked').value === 'position';
}

// The --from form in force: simulator values are single angles.
function inputForm() {
  return readsPosition() ? '' : controls.from.value;
}

// The command-line options that the controls stand for, as `tavik` takes them.
function optionArguments() {
  const args = ['--digits', String(digits)];
  const from = inputForm();
  if (readsPosition()) {
    args.push('--pairs');
    if (controls.lonFirst.checked) args.push('--lon-first');
  }
  if (from) args.push('--from', from);
  if (controls.fsuipc.checked) args.push('--fsuipc');
  if (controls.bgl.checked) args.push('--bgl');
  if (controls.plan.checked) {
    args.push('--plan');
    if (!readsPosition() && !FORM_AXIS[from]) args.push(controls.axis.querySelector('input:checked').value);
  }
  return args;
}

// The record and the message `tavik --json OPTIONS -- input` writes.
function convert(args, input) {
  const record = engine.ccall('TavikRecord', 'string', ['string', 'string'], [args.join('\n'), input]);
  const message = engine.ccall('TavikMessage', 'string', [], []);
  return { record, message };
}

// The first line of the tool's message without its "tavik: line 1: " prefix: the input quoted, then why.
function messageText(message) {
  return message.split('\n')[0].replace(/^tavik: (line [0-9]+: )?/, '');
}

function rowFor(key) {
  let row = results.querySelector(`[data-key="${key}"]`);
  if (row) return row;
  const label = LABELS[key] ?? key;
  row = document.createElement('div');
  row.className = 'row';
  row.dataset.key = key;
  const term = document.createElement('dt');
  term.id = `label-${key}`;
  term.textContent = label;
  const detail = document.createElement('dd');
  const value = document.createElement('output');
  value.className = 'value';
  value.setAttribute('aria-labelledby', term.id);
  const copy = document.createElement('button');
  copy.type = 'button';
  copy.className = 'copy';
  copy.textContent = 'Copy';
  copy.setAttribute('aria-label', `Copy ${label}`);
  copy.addEventListener('click', () => copyValue(label, value.textContent));
  detail.append(value, copy);
  row.append(term, detail);
  results.append(row);
  return row;
}

// Shows the fields in the record's order; a failed or empty input keeps the rows with empty texts.
function showFields(fields, keys) {
  const wanted = new Set(keys);
  for (const row of [...results.children]) {
    if (!wanted.has(row.dataset.key)) row.remove();
  }
  for (const key of keys) {
    const row = rowFor(key);
    results.append(row);  // keeps the record's order
    const text = fields === null ? '' : fields[key] ?? NONE_TEXT;
    row.querySelector('.value').textContent = text;
    row.querySelector('.copy').disabled = fields === null || fields[key] === null;
  }
}

function showMessage(text) {
  inputMessage.textContent = text;
  if (text) {
    controls.input.setAttribute('aria-invalid', 'true');
  } else {
    controls.input.removeAttribute('aria-invalid');
  }
}

// The record's keys for these options, in the tool's order, from an input that always converts.
function keysFor(args) {
  const sample = convert(args, readsPosition() ? SAMPLE_POSITION : SAMPLE_INPUT[inputForm()]);
  return sample.record ? Object.keys(JSON.parse(sample.record)).filter((key) => key !== 'input') : [];
}

function update() {
  if (!engine) return;
  const args = optionArguments();
  const keys = keysFor(args);
  const input = controls.input.value;
  copied.textContent = '';
  if (input === '') {
    showMessage('');
    showFields(null, keys);
    return;
  }
  const { record, message } = convert(args, input);
  if (!record) {  // a usage error: a combination of controls the tool refuses
    showMessage(messageText(message));
    showFields(null, keys);
    return;
  }
  const fields = JSON.parse(record);
  showMessage('error' in fields ? messageText(message) : '');
  showFields('error' in fields ? null : fields, keys);
}

async function copyValue(label, text) {
  try {
    await navigator.clipboard.writeText(text);
    copied.textContent = `Copied ${label}: ${text}`;
  } catch {
    copied.textContent = `Could not copy ${label}: select the text and copy it instead`;
  }
}

function onDigits() {
  const value = readDigits(controls.digits.value);
  $('digits-hint').textContent = value === null ? 'Fractional digits are a whole number from 0 to 10' : '0 to 10';
  $('digits-hint').classList.toggle('message', value === null);
  if (value === null) {
    controls.digits.setAttribute('aria-invalid', 'true');
    return;  // the outputs stay at the value in force until the field holds a good one
  }
  controls.digits.removeAttribute('aria-invalid');
  digits = value;
  storeDigits(value);
  update();
}

// Each choice shows only where it applies: a position's halves say their own axis, and simulator
// values are single angles; a single angle's plan texts ask for the axis its form does not say.
function onForms() {
  const position = readsPosition();
  $('input-hint').hidden = position;
  $('position-hint').hidden = !position;
  $('lon-first-choice').hidden = !position;
  $('from-field').hidden = position;
  controls.axis.hidden = position || !controls.plan.checked || Boolean(FORM_AXIS[controls.from.value]);
  update();
}

async function start() {
  digits = storedDigits();
  controls.digits.value = String(digits);
  $('converter').addEventListener('submit', (event) => event.preventDefault());
  controls.input.addEventListener('input', update);
  controls.digits.addEventListener('input', onDigits);
  for (const control of [controls.reading, controls.from, controls.fsuipc, controls.bgl, controls.plan]) {
    control.addEventListener('change', onForms);
  }
  controls.axis.addEventListener('change', update);
  try {
    engine = await createTavikEngine();
  } catch (error) {
    showMessage(`The converter could not start in this browser: ${error}`);
    return;
  }
  onForms();
  document.body.dataset.ready = 'true';
}

start();
