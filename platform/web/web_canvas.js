// The canvas side of our web back end, which its C++ reaches through EM_JS: the 2D context,
// the embedded DejaVu Sans loaded as a FontFace from the file beside the page, and the few
// drawing operations a frame is made of. A font size is a line height in pixels, as in raylib.
var orvendalCanvas = {
  FAMILY: 'Orvendal DejaVu Sans',
  FONT_FILE: 'DejaVuSans.ttf',
  canvas: null,
  context: null,
  font: null,  // {emPerLine, ascentPerLine, hasGlyph} once the font has loaded
  advances: new Map(),
  glyphKnown: new Map(),
  lastFont: '',
  lastStyle: '',
  wake: null,  // ends the game's wait for an event, while it waits

  // Where a table of the font file starts, or -1.
  table: function(view, name) {
    var tables = view.getUint16(4);
    for (var i = 0; i < tables; i++) {
      var record = 12 + 16 * i;
      var tag = String.fromCharCode(view.getUint8(record), view.getUint8(record + 1),
                                    view.getUint8(record + 2), view.getUint8(record + 3));
      if (tag === name) return view.getUint32(record + 8);
    }
    return -1;
  },

  // Whether a code point has a glyph, from the font's Unicode character map (format 12 for
  // the whole of Unicode, else format 4 for its first plane).
  glyphTest: function(view) {
    var cmap = orvendalCanvas.table(view, 'cmap');
    if (cmap < 0) return function() { return false; };
    var four = -1, twelve = -1;
    var subtables = view.getUint16(cmap + 2);
    for (var i = 0; i < subtables; i++) {
      var platform = view.getUint16(cmap + 4 + 8 * i);
      var encoding = view.getUint16(cmap + 6 + 8 * i);
      var at = cmap + view.getUint32(cmap + 8 + 8 * i);
      var format = view.getUint16(at);
      if (platform === 3 && encoding === 10 && format === 12) twelve = at;
      if (platform === 3 && encoding === 1 && format === 4) four = at;
    }
    if (twelve >= 0) {
      return function(codepoint) {
        var groups = view.getUint32(twelve + 12);
        for (var g = 0; g < groups; g++) {
          var group = twelve + 16 + 12 * g;
          if (codepoint >= view.getUint32(group) && codepoint <= view.getUint32(group + 4)) {
            return view.getUint32(group + 8) + (codepoint - view.getUint32(group)) !== 0;
          }
        }
        return false;
      };
    }
    if (four < 0) return function() { return false; };
    return function(codepoint) {
      if (codepoint > 0xFFFF) return false;
      var segments = view.getUint16(four + 6) / 2;
      var ends = four + 14, starts = ends + 2 * segments + 2;
      var deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
      for (var s = 0; s < segments; s++) {
        if (codepoint > view.getUint16(ends + 2 * s)) continue;
        var start = view.getUint16(starts + 2 * s);
        if (codepoint < start) return false;
        var delta = view.getUint16(deltas + 2 * s);
        var offset = view.getUint16(offsets + 2 * s);
        if (offset === 0) return ((codepoint + delta) & 0xFFFF) !== 0;
        var glyph = view.getUint16(offsets + 2 * s + offset + 2 * (codepoint - start));
        return glyph !== 0 && ((glyph + delta) & 0xFFFF) !== 0;
      }
      return false;
    };
  },

  // The font's proportions from its own tables, as FreeType reads them: the line runs from
  // the ascender to the descender of 'hhea', in units of 'head''s em.
  proportions: function(view) {
    var head = orvendalCanvas.table(view, 'head');
    var hhea = orvendalCanvas.table(view, 'hhea');
    if (head < 0 || hhea < 0) return null;
    var unitsPerEm = view.getUint16(head + 18);
    var ascender = view.getInt16(hhea + 4);
    var descender = view.getInt16(hhea + 6);
    var line = ascender - descender;
    if (unitsPerEm <= 0 || line <= 0) return null;
    return {emPerLine: unitsPerEm / line, ascentPerLine: ascender / line};
  },

  loadFont: async function() {
    var response = await fetch(orvendalCanvas.FONT_FILE);
    if (!response.ok) throw new Error(orvendalCanvas.FONT_FILE + ': HTTP ' + response.status);
    var bytes = await response.arrayBuffer();
    var view = new DataView(bytes);
    var font = orvendalCanvas.proportions(view);
    if (font === null) throw new Error(orvendalCanvas.FONT_FILE + ' has no line height');
    var face = new FontFace(orvendalCanvas.FAMILY, bytes);
    await face.load();
    document.fonts.add(face);
    font.hasGlyph = orvendalCanvas.glyphTest(view);
    return font;
  },

  // 0: no canvas to draw in; 1: ready; 2: ready, but the font did not load.
  open: async function(width, height) {
    if (typeof document === 'undefined') return 0;
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (!canvas || !canvas.getContext) return 0;
    canvas.width = width;
    canvas.height = height;
    // The canvas takes the keyboard at the first click, like a window given the focus.
    if (canvas.tabIndex < 0) canvas.tabIndex = 0;
    canvas.addEventListener('mousedown', function() { canvas.focus(); });
    orvendalCanvas.canvas = canvas;
    orvendalCanvas.context = canvas.getContext('2d', {alpha: false});
    orvendalCanvas.lastFont = '';
    orvendalCanvas.lastStyle = '';
    try {
      orvendalCanvas.font = await orvendalCanvas.loadFont();
    } catch (error) {
      console.error('combat-orvendal: the font did not load: ' + error);
      orvendalCanvas.font = null;
      return 2;
    }
    return 1;
  },

  close: function() {
    var context = orvendalCanvas.context;
    if (context) {
      context.globalCompositeOperation = 'copy';
      context.fillStyle = 'rgb(0,0,0)';
      context.fillRect(0, 0, orvendalCanvas.canvas.width, orvendalCanvas.canvas.height);
    }
    orvendalCanvas.context = null;
    orvendalCanvas.advances.clear();
    orvendalCanvas.glyphKnown.clear();
  },

  style: function(r, g, b, a) {
    var style = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
    if (style !== orvendalCanvas.lastStyle) {
      orvendalCanvas.context.fillStyle = style;
      orvendalCanvas.lastStyle = style;
    }
  },

  setSize: function(size) {
    var font = (size * orvendalCanvas.font.emPerLine) + 'px "' + orvendalCanvas.FAMILY + '"';
    if (font !== orvendalCanvas.lastFont) {
      orvendalCanvas.context.font = font;
      orvendalCanvas.lastFont = font;
    }
  },

  // A code point the font lacks is measured and drawn as '?', as raylib does.
  drawable: function(codepoint) {
    var known = orvendalCanvas.glyphKnown.get(codepoint);
    if (known === undefined) {
      known = orvendalCanvas.font.hasGlyph(codepoint);
      orvendalCanvas.glyphKnown.set(codepoint, known);
    }
    return String.fromCodePoint(known ? codepoint : 63);
  },

  // Whole pixels of advance, the same for measuring and drawing.
  advance: function(codepoint, size) {
    if (!orvendalCanvas.context || !orvendalCanvas.font) return 0;
    orvendalCanvas.setSize(size);
    return Math.round(orvendalCanvas.context.measureText(orvendalCanvas.drawable(codepoint)).width);
  },

  clear: function(r, g, b, a) {
    var context = orvendalCanvas.context;
    if (!context) return;
    context.globalCompositeOperation = 'copy';
    orvendalCanvas.style(r, g, b, a);
    context.fillRect(0, 0, orvendalCanvas.canvas.width, orvendalCanvas.canvas.height);
    context.globalCompositeOperation = 'source-over';
  },

  fillRect: function(x, y, width, height, r, g, b, a) {
    if (!orvendalCanvas.context) return;
    orvendalCanvas.style(r, g, b, a);
    orvendalCanvas.context.fillRect(x, y, width, height);
  },

  // One glyph, its line's top at top and its pen at x, both whole pixels.
  glyph: function(codepoint, x, top, size, r, g, b, a) {
    if (!orvendalCanvas.context || !orvendalCanvas.font) return;
    orvendalCanvas.setSize(size);
    orvendalCanvas.style(r, g, b, a);
    var baseline = top + Math.round(size * orvendalCanvas.font.ascentPerLine);
    orvendalCanvas.context.fillText(orvendalCanvas.drawable(codepoint), x, baseline);
  },

  // What the page and its tests may read: frames drawn and frames left as they were; the
  // first frame drawn is marked on the page's performance timeline.
  counted: function(presented, skipped) {
    if (presented === 1 && typeof performance !== 'undefined' && !Module['orvendalFirstFrame']) {
      Module['orvendalFirstFrame'] = performance.now();
      performance.mark('orvendal-first-frame');
    }
    var frames = Module['orvendalFrames'] || (Module['orvendalFrames'] = {});
    frames.presented = presented;
    frames.skipped = skipped;
  }
};
