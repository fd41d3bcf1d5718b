// Draws the game's pictures and makes its sounds on the device, off the page's
// own thread: the asset generator (assetgen.js / assetgen.wasm) run for the
// files the page asks for, a batch at a time, each batch sent back as it is
// done so the page can show how far it is.
//
// The page posts { names: [...], fonts: [{ path, data }] }: the fonts are the
// files the generator reads from the system's font folders, which a browser
// has not.
"use strict";

var BATCH = 40;

function makeFolders(FS, path) {
    var parts = path.split("/").slice(1, -1), at = "";
    parts.forEach(function (p) {
        at += "/" + p;
        try { FS.mkdir(at); } catch (exists) { /* already there */ }
    });
}

self.onmessage = function (event) {
    var job = event.data;
    self.Module = {
        noInitialRun: true,
        print: function () {},
        printErr: function (text) { self.postMessage({ log: text }); },
        preRun: [function () {
            job.fonts.forEach(function (f) {
                makeFolders(self.Module.FS, f.path);
                self.Module.FS.writeFile(f.path, new Uint8Array(f.data));
            });
        }],
        onRuntimeInitialized: function () {
            var FS = self.Module.FS;
            for (var i = 0; i < job.names.length; i += BATCH) {
                var names = job.names.slice(i, i + BATCH);
                var code;
                try {
                    code = self.Module.callMain(["/drawn", "--only"].concat(names));
                } catch (e) {
                    code = e && typeof e.status === "number" ? e.status : String(e);
                }
                if (code) {
                    self.postMessage({ error: "the pictures could not be drawn (" + code + ")" });
                    return;
                }
                var files = names.map(function (n) {
                    var bytes = FS.readFile("/drawn/" + n);
                    FS.unlink("/drawn/" + n);
                    return [n, bytes];
                });
                self.postMessage({ files: files }, files.map(function (f) { return f[1].buffer; }));
            }
            self.postMessage({ done: true });
        },
    };
    try {
        importScripts("assetgen.js");
    } catch (e) {
        self.postMessage({ error: "assetgen.js could not be loaded" });
    }
};
