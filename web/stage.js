// The stage: the lesson's screen as large as the page or at whole scales, the loading line along
// its foot, the notice over it (a course refused or ended, and
// what the learner can do next), and the status line under it, whose every message is one line.
const $ = (id) => document.getElementById(id);

export const canvas = $('screen');
const stage = $('stage');
// The longest message the status line holds; its tooltip has the same text.
const kLongestMessage = 300;

let fitPage = true;

// The canvas is as many pixels as the player's screen (its width and height in the page). It is
// shown as large as the stage, or at the largest whole scale that fits; either way it is a whole
// number of device pixels each way and its corner lies on a device pixel, so that every pixel of
// the screen is a block of whole device pixels (some a pixel wider or taller than others when the
// scale is not whole, as the desktop player's --fit draws it) and nothing is smoothed.
export function layout() {
  const box = stage.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const {width: screenWidth, height: screenHeight} = canvas;
  // The stage in device pixels; the small allowance keeps a whole size whole through rounding.
  const across = Math.floor(box.width * ratio + 1e-3);
  const down = Math.floor(box.height * ratio + 1e-3);
  let width;
  let height;
  if (fitPage) {
    // As wide as the stage when the height that gives fits, else as high as the stage.
    width = across;
    height = Math.floor(across * screenHeight / screenWidth);
    if (height > down) {
      height = down;
      width = Math.floor(down * screenWidth / screenHeight);
    }
    width = Math.max(1, width);
    height = Math.max(1, height);
  } else {
    const scale = Math.max(1, Math.floor(Math.min(across / screenWidth, down / screenHeight)));
    width = screenWidth * scale;
    height = screenHeight * scale;
  }
  const left = Math.round(box.left * ratio + Math.max(0, across - width) / 2) / ratio - box.left;
  const top = Math.round(box.top * ratio + Math.max(0, down - height) / 2) / ratio - box.top;
  Object.assign(canvas.style, {width: `${width / ratio}px`, height: `${height / ratio}px`, left: `${left}px`,
    top: `${top}px`});
}

// Shows the screen as large as the stage (true, the page's start) or at whole scales (false).
export function setFitPage(on) {
  fitPage = on;
  layout();
}

export function fitsPage() {
  return fitPage;
}

new ResizeObserver(layout).observe(stage);
window.addEventListener('resize', layout);
// A phone turned round moves the stage without always resizing it.
screen.orientation?.addEventListener?.('change', layout);

// A text as one line of the status line: line breaks and other control characters become
// blanks, and a text too long is cut.
export function oneLine(text) {
  const line = String(text).replace(/[\x00-\x1f\x7f]+/g, ' ').trim();
  return line.length > kLongestMessage ? `${line.slice(0, kLongestMessage - 1)}…` : line;
}

// Puts `text` on the status line (as an error when `error`); returns the line as shown.
export function setStatus(text, error = false) {
  const status = $('status');
  const line = oneLine(text);
  status.textContent = line;
  status.title = line;
  status.classList.toggle('error', error);
  return line;
}

// The loading line: what is loading and how far it has come (`fraction` 0 to 1, or null when
// the whole is not known); null text takes the line away.
export function showLoading(text, fraction = null) {
  const box = $('loading');
  box.hidden = text === null;
  if (text === null) return;
  $('loading-text').textContent = text;
  const bar = $('loading-bar');
  if (fraction === null) {
    bar.removeAttribute('value');
  } else {
    bar.value = Math.min(1, Math.max(0, fraction));
  }
}

// The notice over the screen: `text`, and a button for each of `actions` ({label, run}); the
// first button takes the focus, so that Enter does what the learner most likely wants.
export function showNotice(text, actions = []) {
  $('notice-text').textContent = oneLine(text);
  const row = $('notice-actions');
  row.replaceChildren(...actions.map(({label, run}) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', run);
    return button;
  }));
  $('notice').hidden = false;
  row.querySelector('button')?.focus();
}

export function hideNotice() {
  $('notice').hidden = true;
}

// What the notice says, or null when it is not shown.
export function noticeText() {
  return $('notice').hidden ? null : $('notice-text').textContent;
}

// The canvas's 2D context, as the player's backend takes it (opaque).
function context() {
  return canvas.getContext('2d', {alpha: false});
}

// Puts a whole screen of RGBA pixels on the canvas.
export function showPixels(rgba) {
  const {width, height} = canvas;
  context().putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
}

// A black screen, as the player's is before it draws.
export function clearScreen() {
  const c = context();
  c.fillStyle = '#000';
  c.fillRect(0, 0, canvas.width, canvas.height);
}
