// The canvas side of our web back end, which its C++ reaches through EM_JS: the 2D context,
// the embedded DejaVu Sans loaded as a FontFace from the file beside the page, and the few
// drawing operations a frame is made of. A font size is a line height in pixels, as in raylib.
// The game draws at its own size (1200 by 600); the page shows the canvas at the size it
// chooses, and the canvas's backing store follows that size in the screen's own pixels, so that
// text and bars are sharp at any zoom: every operation is scaled as it is drawn, and the last
// frame is kept to be drawn again when the size changes. Glyph advances are measured at the
// game's size, so that the game's layout does not depend on the zoom.
var orvendalCanvas = {
  FAMILY: 'Orvendal DejaVu Sans',
  FONT_FILE: 'DejaVuSans.ttf',
  canvas: null,
  context: null,
  measuring: null,  // a context of its own for the advances, at the game's size
  font: null,  // {emPerLine, ascentPerLine, hasGlyph} once the font has loaded
  width: 0,  // the game's size
  height: 0,
  shownWidth: 0,  // the canvas's size on the page, in CSS pixels
  shownHeight: 0,
  scaleX: 1,  // pixels of the backing store per pixel of the game
  scaleY: 1,
  // The operations of the frame being drawn, and of the frame on the canvas, one after the
  // other in a flat list: a paint function, then its arguments (paint.length of them). Lists
  // and strings are kept from frame to frame, so that a frame drawn leaves no garbage behind.
  drawing: [],
  shown: [],
  colours: new Map(),  // 'rgba(...)' by its four bytes
  fonts: new Map(),  // a CSS font by its size in pixels
  glyphTexts: new Map(),  // what is drawn for a code point: itself, or '?'
  lastFont: '',
  lastMeasuringFont: '',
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

  // The page may have started the font's fetch with itself (Module.orvendalFontFetch, a
  // promise of the response, good once); else it starts now.
  fetchFont: async function() {
    var started = Module['orvendalFontFetch'];
    Module['orvendalFontFetch'] = null;
    var response = await (started || fetch(orvendalCanvas.FONT_FILE));
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.arrayBuffer();
  },

  loadFont: async function() {
    var bytes = await orvendalCanvas.fetchFont();
    var view = new DataView(bytes);
    var font = orvendalCanvas.proportions(view);
    if (font === null) throw new Error('no line height in the file');
    var face = new FontFace(orvendalCanvas.FAMILY, bytes);
    await face.load();
    document.fonts.add(face);
    font.hasGlyph = orvendalCanvas.glyphTest(view);
    return font;
  },

  // The backing store at the canvas's size on the page in the screen's pixels, and the last
  // frame drawn again at that size.
  fit: function(pixelWidth, pixelHeight) {
    var canvas = orvendalCanvas.canvas;
    var width = Math.max(1, Math.round(pixelWidth));
    var height = Math.max(1, Math.round(pixelHeight));
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    orvendalCanvas.scaleX = width / orvendalCanvas.width;
    orvendalCanvas.scaleY = height / orvendalCanvas.height;
    orvendalCanvas.lastFont = '';
    orvendalCanvas.lastStyle = '';
    orvendalCanvas.fonts.clear();
    if (!orvendalCanvas.context) return;
    orvendalCanvas.replay(orvendalCanvas.shown);
  },

  replay: function(operations) {
    for (var i = 0; i < operations.length; i += 1 + operations[i].length) {
      var paint = operations[i];
      if (paint.length === 1) {
        paint(operations[i + 1]);
      } else {
        paint(operations[i + 1], operations[i + 2], operations[i + 3], operations[i + 4],
              operations[i + 5]);
      }
    }
  },

  // Follows the canvas's size on the page: its CSS size times the pixel ratio, or exactly the
  // device pixels it covers where the browser tells them (which an emulated pixel ratio, as
  // in a browser's device mode, may leave out: then the ratio decides).
  follow: function(canvas) {
    function shown(width, height, device) {
      var ratio = window.devicePixelRatio || 1;
      var exact = device && Math.abs(device.inlineSize - width * ratio) < 2 &&
                  Math.abs(device.blockSize - height * ratio) < 2;
      orvendalCanvas.shownWidth = width;
      orvendalCanvas.shownHeight = height;
      orvendalCanvas.fit(exact ? device.inlineSize : width * ratio,
                         exact ? device.blockSize : height * ratio);
    }
    var box = canvas.getBoundingClientRect();
    shown(box.width, box.height, null);
    if (typeof ResizeObserver === 'undefined') return;
    var observer = new ResizeObserver(function(entries) {
      var entry = entries[entries.length - 1];
      shown(entry.contentRect.width, entry.contentRect.height,
            entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0]);
    });
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (error) {
      observer.observe(canvas);
    }
  },

  // 0: no canvas to draw in; 1: ready; 2: ready, but the font did not load. A page that can
  // say why the game cannot start (Module.onCannotStart) is told instead, and the game waits
  // for good: a game without its text is no game.
  open: async function(width, height) {
    if (typeof document === 'undefined') return 0;
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (!canvas || !canvas.getContext) return 0;
    orvendalCanvas.canvas = canvas;
    orvendalCanvas.width = width;
    orvendalCanvas.height = height;
    orvendalCanvas.context = canvas.getContext('2d', {alpha: false});
    orvendalCanvas.measuring = document.createElement('canvas').getContext('2d');
    orvendalCanvas.lastMeasuringFont = '';
    orvendalCanvas.drawing.length = 0;
    orvendalCanvas.shown.length = 0;
    orvendalCanvas.follow(canvas);
    // The canvas has the keyboard from the start, and takes it back at a click, like a window
    // given the focus.
    if (canvas.tabIndex < 0) canvas.tabIndex = 0;
    canvas.addEventListener('mousedown', function() { canvas.focus(); });
    if (document.activeElement === document.body || document.activeElement === null) {
      canvas.focus({preventScroll: true});
    }
    try {
      orvendalCanvas.font = await orvendalCanvas.loadFont();
    } catch (error) {
      var reason = 'the font ' + orvendalCanvas.FONT_FILE + ' could not be loaded (' +
                   error.message + ')';
      console.error('combat-orvendal: ' + reason);
      orvendalCanvas.font = null;
      if (!Module['onCannotStart']) return 2;
      Module['onCannotStart'](reason);
      return new Promise(function() {});
    }
    return 1;
  },

  close: function() {
    var context = orvendalCanvas.context;
    if (context) {
      context.globalCompositeOperation = 'copy';
      context.fillStyle = 'rgb(0,0,0)';
      context.fillRect(0, 0, orvendalCanvas.canvas.width, orvendalCanvas.canvas.height);
      context.globalCompositeOperation = 'source-over';
    }
    orvendalCanvas.context = null;
    orvendalCanvas.drawing.length = 0;
    orvendalCanvas.shown.length = 0;
    orvendalCanvas.glyphTexts.clear();
  },

  // Where a point of the canvas on the page (CSS pixels) is in the game.
  gameX: function(x) {
    var shown = orvendalCanvas.shownWidth;
    return shown > 0 ? x * orvendalCanvas.width / shown : x;
  },

  gameY: function(y) {
    var shown = orvendalCanvas.shownHeight;
    return shown > 0 ? y * orvendalCanvas.height / shown : y;
  },

  colour: function(r, g, b, a) {
    var key = ((r * 256 + g) * 256 + b) * 256 + a;
    var colour = orvendalCanvas.colours.get(key);
    if (colour === undefined) {
      colour = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
      orvendalCanvas.colours.set(key, colour);
    }
    return colour;
  },

  style: function(style) {
    if (style !== orvendalCanvas.lastStyle) {
      orvendalCanvas.context.fillStyle = style;
      orvendalCanvas.lastStyle = style;
    }
  },

  fontOf: function(size) {
    var font = orvendalCanvas.fonts.get(size);
    if (font === undefined) {
      font = (size * orvendalCanvas.font.emPerLine) + 'px "' + orvendalCanvas.FAMILY + '"';
      orvendalCanvas.fonts.set(size, font);
    }
    return font;
  },

  // A code point the font lacks is measured and drawn as '?', as raylib does.
  drawable: function(codepoint) {
    var text = orvendalCanvas.glyphTexts.get(codepoint);
    if (text === undefined) {
      text = String.fromCodePoint(orvendalCanvas.font.hasGlyph(codepoint) ? codepoint : 63);
      orvendalCanvas.glyphTexts.set(codepoint, text);
    }
    return text;
  },

  // Whole pixels of advance at the game's size, the same for measuring and drawing.
  advance: function(codepoint, size) {
    var measuring = orvendalCanvas.measuring;
    if (!orvendalCanvas.context || !orvendalCanvas.font) return 0;
    var font = orvendalCanvas.fontOf(size);
    if (font !== orvendalCanvas.lastMeasuringFont) {
      measuring.font = font;
      orvendalCanvas.lastMeasuringFont = font;
    }
    return Math.round(measuring.measureText(orvendalCanvas.drawable(codepoint)).width);
  },

  paintClear: function(style) {
    var context = orvendalCanvas.context;
    context.globalCompositeOperation = 'copy';
    orvendalCanvas.style(style);
    context.fillRect(0, 0, orvendalCanvas.canvas.width, orvendalCanvas.canvas.height);
    context.globalCompositeOperation = 'source-over';
  },

  // A rectangle of whole pixels of the game covers whole pixels of the backing store, so that
  // bars keep sharp edges at any scale.
  paintRect: function(x, y, width, height, style) {
    var sx = orvendalCanvas.scaleX, sy = orvendalCanvas.scaleY;
    var left = Math.round(x * sx), top = Math.round(y * sy);
    orvendalCanvas.style(style);
    orvendalCanvas.context.fillRect(left, top, Math.round((x + width) * sx) - left,
                                    Math.round((y + height) * sy) - top);
  },

  // One glyph, its line's top at top and its pen at x, both whole pixels of the game.
  paintGlyph: function(text, x, top, size, style) {
    var context = orvendalCanvas.context;
    var font = orvendalCanvas.fontOf(size * orvendalCanvas.scaleY);
    if (font !== orvendalCanvas.lastFont) {
      context.font = font;
      orvendalCanvas.lastFont = font;
    }
    orvendalCanvas.style(style);
    var baseline = top + Math.round(size * orvendalCanvas.font.ascentPerLine);
    context.fillText(text, x * orvendalCanvas.scaleX, baseline * orvendalCanvas.scaleY);
  },

  // Each operation is drawn now, and kept to be drawn again at another size.
  clear: function(r, g, b, a) {
    if (!orvendalCanvas.context) return;
    var style = orvendalCanvas.colour(r, g, b, a);
    orvendalCanvas.drawing.push(orvendalCanvas.paintClear, style);
    orvendalCanvas.paintClear(style);
  },

  fillRect: function(x, y, width, height, r, g, b, a) {
    if (!orvendalCanvas.context) return;
    var style = orvendalCanvas.colour(r, g, b, a);
    orvendalCanvas.drawing.push(orvendalCanvas.paintRect, x, y, width, height, style);
    orvendalCanvas.paintRect(x, y, width, height, style);
  },

  glyph: function(codepoint, x, top, size, r, g, b, a) {
    if (!orvendalCanvas.context || !orvendalCanvas.font) return;
    var text = orvendalCanvas.drawable(codepoint);
    var style = orvendalCanvas.colour(r, g, b, a);
    orvendalCanvas.drawing.push(orvendalCanvas.paintGlyph, text, x, top, size, style);
    orvendalCanvas.paintGlyph(text, x, top, size, style);
  },

  // The touch pad's keys, from the game's key tables (web_pad.cpp).
  padKeys: function() {
    return JSON.parse(UTF8ToString(Module['_orvendal_pad_keys']()));
  },

  // The frame just drawn is the one on the canvas, to draw again when the canvas's size
  // changes; the list of the one before is emptied for the next frame.
  frameDrawn: function() {
    var shown = orvendalCanvas.shown;
    orvendalCanvas.shown = orvendalCanvas.drawing;
    orvendalCanvas.drawing = shown;
    shown.length = 0;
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
