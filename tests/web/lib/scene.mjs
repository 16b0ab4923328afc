// Reading the page's scene dump (window.carpetCleaner.dumpScene(), the text --dump-scene prints)
// and mapping the interface's 750 x 1334 reference pixels onto the page's canvas, letterboxed as
// the window build letterboxes.
export const REFERENCE = { width: 750, height: 1334 };

const LINE = /^( *)(.+?) \[(active|inactive)\] layer=(\S+) tag=(\S+) at \((-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\)(.*)$/;
const UI = / ui=(\w+) rect=\((-?\d+), (-?\d+), (-?\d+), (-?\d+)\) (visible|hidden)( interactable| not-interactable)?/;
const FILL = / fill=([\d.]+)/;

// One entry per object line, in dump order: name, depth, active, position, scene, and for
// interface objects their rect, visibility and text.
export function parseScene(text) {
  const objects = [];
  const parents = [];
  let scene = null;
  for (const line of text.split('\n')) {
    if (line.startsWith('Scene ')) {
      scene = line.slice(6);
      parents.length = 0;
      continue;
    }
    const m = LINE.exec(line);
    if (!m) continue;
    const depth = m[1].length / 2;
    const rest = m[9];
    const o = {
      scene,
      name: m[2],
      depth,
      active: m[3] === 'active',
      layer: m[4],
      tag: m[5],
      at: { x: Number(m[6]), y: Number(m[7]), z: Number(m[8]) },
      parent: parents[depth - 1] ?? null,
    };
    const ui = UI.exec(rest);
    if (ui) {
      o.ui = ui[1];
      o.rect = { x: Number(ui[2]), y: Number(ui[3]), width: Number(ui[4]), height: Number(ui[5]) };
      o.visible = ui[6] === 'visible';
      o.interactable = ui[7] === ' interactable';
    }
    const fill = FILL.exec(rest);
    if (fill) o.fill = Number(fill[1]);
    const text = rest.match(/ text="((?:[^"\\]|\\.)*)"/);
    if (text) o.text = text[1].replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c));
    parents[depth] = o;
    parents.length = depth + 1;
    objects.push(o);
  }
  return {
    objects,
    scenes: [...new Set(objects.map((o) => o.scene))],
    text,
    // The first object of that name, optionally under a parent of the given name.
    find(name, under) {
      return objects.find((o) => o.name === name && (!under || ancestors(o).some((a) => a.name === under))) ?? null;
    },
    has(sceneName) {
      return text.split('\n').includes(`Scene ${sceneName}`);
    },
  };
}

function ancestors(o) {
  const out = [];
  for (let p = o.parent; p; p = p.parent) out.push(p);
  return out;
}

// The picture's rectangle inside a drawable of the given size, with the window build's integer
// rule (engine/platform/sdl/letterbox.cpp).
export function letterbox(drawableWidth, drawableHeight, aspectWidth = REFERENCE.width, aspectHeight = REFERENCE.height) {
  let w = drawableWidth;
  let h = drawableHeight;
  if (drawableWidth * aspectHeight > drawableHeight * aspectWidth) w = Math.floor((drawableHeight * aspectWidth) / aspectHeight);
  else h = Math.floor((drawableWidth * aspectHeight) / aspectWidth);
  w = Math.max(w, 1);
  h = Math.max(h, 1);
  const x = Math.floor((drawableWidth - w) / 2);
  const y = Math.floor((drawableHeight - h) / 2);
  return { x, y, width: w, height: h };
}

// How reference pixels land on the page: from the canvas's place on the page (CSS pixels) and
// its drawable size (device pixels).
export function referenceToPage(canvas) {
  const box = letterbox(canvas.drawableWidth, canvas.drawableHeight);
  const sx = canvas.width / canvas.drawableWidth;
  const sy = canvas.height / canvas.drawableHeight;
  return {
    box: { x: canvas.left + box.x * sx, y: canvas.top + box.y * sy, width: box.width * sx, height: box.height * sy },
    point(x, y) {
      return {
        x: canvas.left + (box.x + (x * box.width) / REFERENCE.width) * sx,
        y: canvas.top + (box.y + (y * box.height) / REFERENCE.height) * sy,
      };
    },
    centre(rect) {
      return this.point(rect.x + rect.width / 2, rect.y + rect.height / 2);
    },
  };
}
