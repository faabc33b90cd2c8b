// The page's element of id "speech", as far as the page's speech uses it: a list of lines that
// prints each line added, each emptying, and how many lines it holds after a removal.
var Module = Module || {};
(function() {
  var lines = [];
  var region = {
    childNodes: lines,
    get firstChild() { return lines[0]; },
    appendChild: function(line) {
      lines.push(line);
      console.log('added: ' + line.textContent);
    },
    removeChild: function(line) {
      lines.splice(lines.indexOf(line), 1);
      console.log('removed the oldest, ' + lines.length + ' left');
    },
    set textContent(text) {
      lines.length = 0;
      console.log('emptied' + (text === '' ? '' : ' to ' + text));
    }
  };
  globalThis.document = {
    getElementById: function(id) { return id === 'speech' ? region : null; },
    createElement: function(tag) { return {tag: tag, textContent: ''}; }
  };
})();
