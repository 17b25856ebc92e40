// Starts the core before the page's body is read: the wasm is inline, in hex, and is compiled and
// instantiated here, synchronously, so that the core is there when page.js runs. Waiting on a
// fetch or on an asynchronous compile would put the core behind the page's first layout, which in
// a fresh renderer takes longer than all of this. page.js reports a core that did not start.
window.prismonthCore = (() => {
  const hex = document.getElementById('core-wasm').textContent.trim();
  let bytes;
  if (typeof Uint8Array.fromHex === 'function') {
    bytes = Uint8Array.fromHex(hex);
  } else {
    bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
  }
  let exports;
  const memory = () => exports.memory;
  // What the core asks of its host; a C++ exception is never caught inside the core.
  const env = {
    __cxa_allocate_exception: (size) => exports.malloc(size),
    __cxa_throw: () => { throw new Error('the core failed'); },
    abort: () => { throw new Error('the core stopped'); },
    emscripten_resize_heap: (requested) => {
      const pages = Math.ceil(((requested >>> 0) - memory().buffer.byteLength) / 65536);
      try {
        memory().grow(pages);
        return 1;
      } catch {
        return 0;
      }
    },
  };
  try {
    const instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), { env });
    exports = instance.exports;
    exports.__wasm_call_ctors();
    return { exports };
  } catch (error) {
    return { error };
  }
})();
