// Starts compiling the core while the rest of the page is still being read: the first script of
// the page, so that the compile overlaps the parsing and the page's own script. page.js
// instantiates the compiled module. In the single-file page the wasm is inline, gzipped, in base64.
window.prismonthCoreModule = (() => {
  const inline = document.getElementById('core-wasm');
  if (!inline) return WebAssembly.compileStreaming(fetch('prismonth-core.wasm'));
  const text = atob(inline.textContent.trim());
  const packed = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) packed[i] = text.charCodeAt(i);
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(unpacked).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
})();
