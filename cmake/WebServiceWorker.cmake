# cmake -DSITE=... -DSOURCE=web/sw.js -P: writes SITE/sw.js with a cache name from the build's files.
set(id "")
foreach(f glimmerpop.js glimmerpop.wasm glimmerpop.data index.html shell.js manifest.webmanifest)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND id "${h}")
endforeach()
string(SHA256 id "${id}")
string(SUBSTRING "${id}" 0 12 GP_WEB_BUILD_ID)
configure_file("${SOURCE}" "${SITE}/sw.js" @ONLY)
