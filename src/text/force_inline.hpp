#pragma once

// The batch writes sheets by the million, so the small steps of its writers
// are forced inline, where the write position stays in a register. The web
// page writes one sheet at a time and is downloaded, so there the compiler,
// which builds it for size, decides: forced, the same steps make the page a
// third larger.
#ifdef __EMSCRIPTEN__
#define GUERRERO_FORCE_INLINE
#else
#define GUERRERO_FORCE_INLINE __attribute__((always_inline))
#endif
