// The page around the game: fits the canvas to the window, turns touches and
// keys into the game's input, keeps the store on the browser's storage, fetches
// the assets, and shows a message instead of a blank canvas when something is
// wrong. The game itself is mandap.js / mandap.wasm.
(function () {
    "use strict";

    var DESIGN_W = 768, DESIGN_H = 1024;
    var BACK_KEY = 6;
    var query = new URLSearchParams(location.search);
    var scriptUrl = query.get("script");
    var scripted = scriptUrl !== null;
    var keepTrace = query.get("trace") === "1";
    var bench = query.get("bench") === "1";

    window.mandapTrace = [];
    window.mandapErrors = [];
    window.mandapDone = false;
    window.mandapExit = undefined;

    var canvas = document.getElementById("game");
    var loading = document.getElementById("loading");
    var progress = document.getElementById("progress");
    var ctx = canvas.getContext ? canvas.getContext("2d", { alpha: false }) : null;
    var frame = document.createElement("canvas");
    frame.width = DESIGN_W;
    frame.height = DESIGN_H;
    var frameCtx = frame.getContext ? frame.getContext("2d") : null;

    var started = false;
    var syncing = false, syncAgain = false, syncWaiters = [];
    var storageOk = true;
    var restReady = true;
    var heldTouches = [];

    // ---- messages ------------------------------------------------------------
    function notice(title, text, closable) {
        var box = document.getElementById("notice");
        document.getElementById("notice-title").textContent = title;
        document.getElementById("notice-text").textContent = text;
        document.getElementById("notice-close").hidden = closable === false;
        box.hidden = false;
        window.mandapNotice = title + ": " + text;
    }
    document.getElementById("notice-close").addEventListener("click", function () {
        document.getElementById("notice").hidden = true;
    });
    function fatal(text) {
        loading.classList.add("gone");
        notice("Mandap cannot start", text, false);
        window.mandapExit = 2;
        window.mandapDone = true;
    }

    if (!window.WebAssembly || !window.fetch || !ctx || !frameCtx || !window.Promise) {
        fatal("This browser cannot run the game. A recent Chrome, Firefox, Safari or Edge can.");
        return;
    }

    // ---- the canvas: portrait, scaled to fit, letterboxed, device pixels -------
    function present() {
        ctx.imageSmoothingEnabled = true;
        ctx.imageSmoothingQuality = "high";
        ctx.drawImage(frame, 0, 0, canvas.width, canvas.height);
    }
    function layout() {
        var vw = window.innerWidth, vh = window.innerHeight;
        var scale = Math.min(vw / DESIGN_W, vh / DESIGN_H);
        var cssW = Math.floor(DESIGN_W * scale), cssH = Math.floor(DESIGN_H * scale);
        var dpr = window.devicePixelRatio || 1;
        canvas.style.width = cssW + "px";
        canvas.style.height = cssH + "px";
        canvas.style.left = Math.floor((vw - cssW) / 2) + "px";
        canvas.style.top = Math.floor((vh - cssH) / 2) + "px";
        var w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
        if (canvas.width !== w || canvas.height !== h) {
            canvas.width = w;
            canvas.height = h;
        }
        present();
    }
    window.addEventListener("resize", layout);
    window.addEventListener("orientationchange", layout);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);
    layout();

    // ---- what the game calls --------------------------------------------------
    var storeLine = /^\d+\.\d{3} (store|store-error|flush|photo)( |$)/;
    var photoLine = /^\d+\.\d{3} photo (\/.*)$/;
    var assetLine = /^\d+\.\d{3} log (picture (missing|unreadable)|sound|font|particle)/;
    window.MandapPage = {
        line: function (text) {
            if (keepTrace || scripted || bench) window.mandapTrace.push(text);
            if (storeLine.test(text)) requestSync();
            var photo = photoLine.exec(text);
            if (photo && !scripted) offerPhoto(photo[1]);
            if (!scripted && assetLine.test(text))
                notice("A file of the game is damaged or missing",
                       text.replace(/^\S+ log /, "") + ". Reload the page to fetch it again.");
        },
        errorLine: function (text) {
            window.mandapErrors.push(text);
            console.error(text);
        },
        blit: function (ptr, w, h, boxesPtr, count) {
            if (frame.width !== w || frame.height !== h) {
                frame.width = w;
                frame.height = h;
            }
            var buffer = Module.HEAPU8.buffer;
            var image = new ImageData(new Uint8ClampedArray(buffer, ptr, w * h * 4), w, h);
            var boxes = new Int32Array(buffer, boxesPtr, count * 4);
            for (var i = 0; i < count; ++i) {
                var x0 = boxes[4 * i], y0 = boxes[4 * i + 1];
                frameCtx.putImageData(image, 0, 0, x0, y0, boxes[4 * i + 2] - x0, boxes[4 * i + 3] - y0);
            }
            present();
        },
        started: function () {
            started = true;
            loading.classList.add("gone");
            window.mandapFirstFrameMs = performance.now();
        },
        finish: function (code) {
            afterSync(function () {
                window.mandapExit = code;
                window.mandapDone = true;
            });
        },
        notice: function (title, text) { notice(title, text); },
    };

    // A photo the child took, as a download: on a phone it lands among the
    // downloads the gallery shows.
    function offerPhoto(path) {
        try {
            var bytes = Module.FS.readFile(path);
            var link = document.createElement("a");
            link.href = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
            link.download = path.replace(/^.*\//, "");
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
        } catch (e) {
            console.warn("photo not offered:", e);
        }
    }

    // The PNG of a `shot` line, as base64, for a test to read.
    window.mandapShot = function (name) {
        try {
            var bytes = Module.FS.readFile("/shots/" + name);
            var text = "";
            for (var i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);
        } catch (e) {
            return null;
        }
    };
    window.mandapMemory = function () { return Module.HEAPU8 ? Module.HEAPU8.length : 0; };

    // ---- the store on IndexedDB -----------------------------------------------
    // The game goes on while a write is carried to IndexedDB, but no further
    // frame is played until it is there: what the game did after a write never
    // outlives the write itself.
    function requestSync() {
        if (!storageOk) return;
        if (syncing) {
            syncAgain = true;
            return;
        }
        syncing = true;
        Module._mandap_hold(1);
        Module.FS.syncfs(false, function (error) {
            if (error) storageFailed(error);
            if (syncAgain && storageOk) {
                syncing = false;
                syncAgain = false;
                requestSync();
                return;
            }
            syncing = false;
            syncAgain = false;
            Module._mandap_hold(0);
            var waiters = syncWaiters;
            syncWaiters = [];
            waiters.forEach(function (f) { f(); });
        });
    }
    function afterSync(f) {
        if (syncing) syncWaiters.push(f); else f();
    }
    function storageFailed(error) {
        storageOk = false;
        console.error("store:", error);
        notice("Progress cannot be saved",
               "This browser refused to keep the game's progress (its storage is full or " +
               "turned off). You can play on, but the game will start afresh next time.");
    }

    // ---- input ------------------------------------------------------------------
    var finger = null;
    function resumeSound() {
        var sdl = Module.SDL2;
        if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    }
    function sendTouch(phase, e) {
        var r = canvas.getBoundingClientRect();
        var x = (e.clientX - r.left) * DESIGN_W / r.width;
        var y = (e.clientY - r.top) * DESIGN_H / r.height;
        if (!restReady) {
            heldTouches.push([phase, x, y]);
            restStatus(restShare);
            return;
        }
        Module._mandap_touch(phase, x, y);
    }
    canvas.addEventListener("pointerdown", function (e) {
        if (!started || finger !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
        finger = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        resumeSound();
        sendTouch(0, e);
        e.preventDefault();
    });
    canvas.addEventListener("pointermove", function (e) {
        if (e.pointerId === finger) sendTouch(1, e);
    });
    canvas.addEventListener("pointerup", function (e) {
        if (e.pointerId !== finger) return;
        sendTouch(2, e);
        finger = null;
    });
    canvas.addEventListener("pointercancel", function (e) {
        if (e.pointerId !== finger) return;
        sendTouch(3, e);
        finger = null;
    });
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    window.addEventListener("keydown", function (e) {
        if (e.key === "Escape" || e.key === "Backspace") e.preventDefault();
        resumeSound();
    });
    window.addEventListener("keyup", function (e) {
        if (started && (e.key === "Escape" || e.key === "Backspace")) {
            e.preventDefault();
            Module._mandap_key(BACK_KEY);
        }
    });
    // The browser's back gesture: one page of history is kept ahead of it, so
    // going back lands here and becomes the game's back key.
    if (!scripted && window.history && history.pushState) {
        history.pushState({ mandap: true }, "");
        window.addEventListener("popstate", function () {
            history.pushState({ mandap: true }, "");
            if (started) Module._mandap_key(BACK_KEY);
        });
    }
    document.addEventListener("visibilitychange", function () {
        if (!started || scripted) return;
        var hidden = document.visibilityState === "hidden";
        var sdl = Module.SDL2;
        if (sdl && sdl.audioContext) {
            if (hidden) sdl.audioContext.suspend(); else sdl.audioContext.resume();
        }
        Module._mandap_background(hidden ? 1 : 0);
    });

    // ---- downloads ------------------------------------------------------------
    function fetchBytes(url, what) {
        return fetch(url).then(function (r) {
            if (!r.ok) throw new Error(what + " " + url + " (" + r.status + ")");
            return r.arrayBuffer();
        }, function () {
            throw new Error(what + " " + url + " could not be downloaded");
        });
    }
    var total = 0, done = 0;
    function progressed(n) {
        done += n;
        if (total > 0) progress.style.width = Math.min(100, 100 * done / total) + "%";
    }
    // A bundle: many asset files in one download; the index gives each file's
    // place. A file missing from the server is listed there as missing.
    function fetchBundle(bundle) {
        return fetchBytes("assets/" + bundle.name, "the game's file").then(function (data) {
            progressed(bundle.size);
            if (data.byteLength !== bundle.size)
                throw new Error("assets/" + bundle.name + " is damaged (" + data.byteLength +
                                " bytes, expected " + bundle.size + ")");
            return { bundle: bundle, data: new Uint8Array(data) };
        });
    }
    function install(loaded) {
        loaded.bundle.files.forEach(function (f) {
            Module.FS.writeFile("/assets/" + f[0], loaded.data.subarray(f[1], f[1] + f[2]));
        });
    }

    function safeName(name) {
        return /^[A-Za-z0-9_-]{1,64}$/.test(name);
    }

    function commandLine() {
        var args = ["--assets", "/assets"];
        var store = query.get("store") || "store";
        if (!safeName(store)) throw new Error("store=" + store + ": a store's name is letters, digits, - and _");
        args.push("--store", "/store/" + store + ".db");
        if (query.has("seed")) args.push("--seed", query.get("seed"));
        if (query.has("video")) args.push("--video", query.get("video"));
        if (scripted) args.push("--headless", "--mute", "--script", "/run/script.txt");
        if (bench) args.push("--bench");
        return args;
    }

    function mountStore(done) {
        var FS = Module.FS;
        FS.mkdir("/store");
        try {
            FS.mount(Module.IDBFS, {}, "/store");
        } catch (e) {
            storageFailed(e);
            done();
            return;
        }
        FS.syncfs(true, function (error) {
            if (error) {
                storageFailed(error);
                try { FS.unmount("/store"); } catch (ignored) {}
            }
            done();
        });
    }

    function run(index, first, script) {
        window.Module = {
            arguments: commandLine(),
            noInitialRun: true,
            print: function (t) { console.log(t); },
            printErr: function (t) { console.warn(t); },
            onAbort: function (what) {
                notice("The game stopped", "Something went wrong inside the game (" + what +
                       "). Reload the page to play again.", false);
                window.mandapExit = 3;
                window.mandapDone = true;
            },
            preRun: [function () {
                var FS = Module.FS;
                FS.mkdir("/assets");
                first.forEach(install);
                FS.mkdir("/run");
                if (script !== null) FS.writeFile("/run/script.txt", script);
                FS.mkdir("/shots");
                FS.chdir("/shots");
                Module.addRunDependency("store");
                mountStore(function () { Module.removeRunDependency("store"); });
            }],
            onRuntimeInitialized: function () {
                try {
                    Module.callMain(Module.arguments);
                } catch (e) {
                    if (!(e && e.name === "ExitStatus")) throw e;
                }
                fetchRest(index);
            },
        };
        var tag = document.createElement("script");
        tag.src = "mandap.js";
        tag.onerror = function () { fatal("mandap.js could not be downloaded. Check the connection and reload."); };
        document.body.appendChild(tag);
    }

    // The pictures of the later scenes come while the title plays: drawn on the
    // device by the asset generator and kept in the browser's storage for the
    // next visit, or downloaded where the page cannot draw them. A touch before
    // they are all here waits for them.
    function fetchRest(index) {
        var rest = index.bundles.filter(function (b) { return !b.first; });
        if (rest.length === 0 || scripted || bench) return;
        restReady = false;
        var download = function () {
            return Promise.all(rest.map(fetchBundle)).then(function (loaded) { loaded.forEach(install); });
        };
        var drawn = index.drawn;
        var route = drawn && window.Worker && window.caches
            ? drawOnDevice(drawn).catch(function (e) {
                console.warn("drawing on the device failed, downloading instead:", e);
                return download();
            })
            : download();
        route.then(function () {
            restReady = true;
            restStatus(null);
            heldTouches.forEach(function (t) { Module._mandap_touch(t[0], t[1], t[2]); });
            heldTouches = [];
        }, function (e) {
            notice("The game could not be downloaded", e.message + ". Check the connection and reload.");
        });
    }

    var restShare = 0;
    function restStatus(share) {
        var bar = document.getElementById("rest");
        if (share === null) {
            bar.hidden = true;
            return;
        }
        restShare = share;
        if (heldTouches.length > 0) {
            bar.hidden = false;
            bar.textContent = "Getting the pictures ready… " + Math.floor(100 * share) + "%";
        }
    }

    function drawOnDevice(drawn) {
        var name = "mandap-drawn-" + drawn.version;
        var key = function (file) { return "drawn/" + encodeURIComponent(file); };
        return caches.keys().then(function (names) {
            return Promise.all(names.filter(function (n) {
                return n.indexOf("mandap-drawn-") === 0 && n !== name;
            }).map(function (n) { return caches.delete(n); }));
        }).then(function () {
            return caches.open(name);
        }).then(function (cache) {
            return Promise.all(drawn.names.map(function (file) {
                return cache.match(key(file)).then(function (kept) {
                    return kept ? kept.arrayBuffer().then(function (b) { return [file, b]; }) : [file, null];
                });
            })).then(function (found) {
                var missing = [];
                found.forEach(function (f) {
                    if (f[1]) Module.FS.writeFile("/assets/" + f[0], new Uint8Array(f[1]));
                    else missing.push(f[0]);
                });
                if (missing.length === 0) return null;
                return draw(missing, drawn.fonts, function (file, bytes) {
                    return cache.put(key(file), new Response(bytes));
                });
            });
        });
    }

    function draw(names, fonts, keep) {
        return new Promise(function (resolve, reject) {
            var worker = new Worker("assetgen-worker.js");
            var left = names.length, kept = [];
            worker.onmessage = function (e) {
                var m = e.data;
                if (m.log) {
                    console.warn("assetgen:", m.log);
                } else if (m.error) {
                    worker.terminate();
                    reject(new Error(m.error));
                } else if (m.files) {
                    m.files.forEach(function (f) {
                        Module.FS.writeFile("/assets/" + f[0], f[1]);
                        kept.push(keep(f[0], f[1]));
                    });
                    left -= m.files.length;
                    restStatus(1 - left / names.length);
                } else if (m.done) {
                    worker.terminate();
                    // What is not kept is drawn again next time; the game need not wait.
                    Promise.all(kept).catch(function (e) { console.warn("drawn files not kept:", e); });
                    resolve();
                }
            };
            worker.onerror = function (e) {
                worker.terminate();
                reject(new Error("the drawing worker failed: " + e.message));
            };
            worker.postMessage({
                names: names,
                fonts: fonts.map(function (f) {
                    return { path: f.path, data: Module.FS.readFile("/assets/" + f.asset) };
                }),
            });
        });
    }

    function start() {
        fetch("assets/index.json").then(function (r) {
            if (!r.ok) throw new Error("assets/index.json is missing (" + r.status + ")");
            return r.json();
        }).then(function (index) {
            // A script or a benchmark needs every picture from the start.
            var first = index.bundles.filter(function (b) { return b.first || scripted || bench; });
            total = first.reduce(function (n, b) { return n + b.size; }, 0);
            var script = scripted ? fetch(scriptUrl).then(function (r) {
                if (!r.ok) throw new Error("the script " + scriptUrl + " cannot be read (" + r.status + ")");
                return r.text();
            }) : Promise.resolve(null);
            return Promise.all([Promise.all(first.map(fetchBundle)), script]).then(function (got) {
                run(index, got[0], got[1]);
            });
        }).catch(function (e) {
            fatal(e.message + ". Check the connection and reload the page.");
        });
    }

    if ("serviceWorker" in navigator && location.protocol !== "file:" && !scripted && !bench) {
        navigator.serviceWorker.register("sw.js").catch(function (e) {
            console.warn("no offline copy:", e);
        });
    }
    start();
})();
