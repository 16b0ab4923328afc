// Frame timing seen from the page, the same for any WebGL page: installed before the page's own
// scripts, it notes the first draw call of a WebGL 2 context (clear or draw) and the animation
// frame after it, when that first picture has been handed to the screen; and every animation
// frame's timestamp, for the intervals between presented frames. Times are milliseconds since
// the navigation started (performance.now()).
function pageSide() {
  const marks = { firstDraw: null, firstFrame: null, frames: [] };
  window.__frameMarks = marks;
  const wrap = (proto) => {
    for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
      const original = proto[name];
      if (typeof original !== 'function') continue;
      proto[name] = function (...args) {
        if (marks.firstDraw === null) {
          marks.firstDraw = performance.now();
          requestAnimationFrame(() => {
            marks.firstFrame = performance.now();
          });
        }
        return original.apply(this, args);
      };
    }
  };
  if (window.WebGL2RenderingContext) wrap(WebGL2RenderingContext.prototype);
  const tick = (t) => {
    marks.frames.push(t);
    if (marks.frames.length > 20000) marks.frames.splice(0, 10000);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

export async function instrumentFrames(page) {
  await page.evaluateOnNewDocument(pageSide);
}

export async function frameMarks(page) {
  return page.evaluate(() => ({ ...window.__frameMarks, frames: [...window.__frameMarks.frames] }));
}

export function percentile(values, p) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

export function median(values) {
  return percentile(values, 50);
}

// The intervals between the presented frames whose timestamps fall in [from, to).
export function intervals(frames, from = 0, to = Infinity) {
  const inside = frames.filter((t) => t >= from && t < to);
  return inside.slice(1).map((t, i) => t - inside[i]);
}
