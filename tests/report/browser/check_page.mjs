// Opens a page of fenwara-cli --report in Chromium (the system's, never a downloaded one),
// fails on any console error, page error or request beyond the page itself, counts the charts'
// marks against what the communication's own files give, and takes a screenshot.
//
//   node check_page.mjs CHROMIUM PAGE.html SCREENSHOT.png FOLDER [PREVIOUS]
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [executablePath, pagePath, screenshotPath, folder, previousFolder] = process.argv.slice(2);

// The files read here by their own columns, apart from the program's reading: the period from
// RT_PROTO.TXT, the running days from RT_PERIOD.TXT, the categories from the sheet.
function lines(dir, name) {
  return readFileSync(join(dir, name), 'latin1').split('\r\n').filter((line) => line !== '');
}
function dayOf(text) {
  return Date.UTC(+text.slice(0, 4), +text.slice(4, 6) - 1, +text.slice(6, 8)) / 86400000;
}
function communication(dir) {
  const proto = lines(dir, 'RT_PROTO.TXT')[0];
  const first = dayOf(proto.slice(18, 26));
  const last = dayOf(proto.slice(26, 34));
  const categories = new Set(lines(dir, 'FoglioRiepilogo.TXT').slice(1).map((row) => row.split('\t')[4]));
  return { first, last, days: last - first + 1, runningDays: lines(dir, 'RT_PERIOD.TXT').length, categories };
}
function weekendDays(first, last) {
  let count = 0;
  for (let day = first; day <= last; ++day) {
    const weekday = new Date(day * 86400000).getUTCDay();
    count += weekday === 0 || weekday === 6 ? 1 : 0;
  }
  return count;
}

const current = communication(folder);
const previous = previousFolder ? communication(previousFolder) : null;
const series = previous ? 2 : 1;
const categories = new Set([...current.categories, ...(previous ? previous.categories : [])]);
const axisFirst = previous ? Math.min(current.first, previous.first) : current.first;
const axisLast = previous ? Math.max(current.last, previous.last) : current.last;
const expected = {
  'svg.grafico': 3,
  '#per-giorno rect.giorno': current.days,
  '#per-giorno rect.fine-settimana': weekendDays(axisFirst, axisLast),
  '#per-giorno line.limite-periodo': 2 * series,
  '#per-giorno rect.giorno-precedente': previous ? previous.days : 0,
  '#per-categoria rect.barra.treni': categories.size * series,
  '#per-categoria rect.barra.km': categories.size * series,
  '#calendario rect.cella': current.days + (previous ? previous.days : 0),
  '#calendario rect.legenda': 6,
};

const failures = [];
const browser = await chromium.launch({ executablePath, headless: true });
try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  const pageUrl = pathToFileURL(resolve(pagePath)).href;
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    if (request.url() !== pageUrl) failures.push(`request beyond the page: ${request.url()}`);
  });
  await page.goto(pageUrl, { waitUntil: 'load' });
  for (const [selector, count] of Object.entries(expected)) {
    const found = await page.locator(selector).count();
    if (found !== count) failures.push(`${selector}: ${found} elements, expected ${count}`);
  }
  // Every chart drawn with a size, inside the page's width.
  for (const box of await page.locator('svg.grafico').evaluateAll((svgs) =>
    svgs.map((svg) => ({ id: svg.id, ...svg.getBoundingClientRect().toJSON() })))) {
    if (!(box.width > 100 && box.height > 50)) failures.push(`${box.id}: drawn ${box.width} x ${box.height}`);
  }
  // The bars' titles carry each day's trains: together they are every running day.
  const titled = await page.locator('#per-giorno rect.giorno > title').allTextContents();
  const sum = titled.reduce((total, title) => total + Number(title.match(/: ([\d.]+) tren[io]$/)[1].replaceAll('.', '')), 0);
  if (sum !== current.runningDays) failures.push(`the days' bars hold ${sum} running days, RT_PERIOD.TXT ${current.runningDays}`);
  await page.screenshot({ path: screenshotPath, fullPage: true });
} finally {
  await browser.close();
}
if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`page checked: ${Object.keys(expected).length} counts, screenshot ${screenshotPath}`);
