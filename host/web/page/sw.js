// Keeps every file of the game, so a second visit plays with no network. The
// list (files.json) is written by the build with each file's hash in its
// version, so a new build replaces the old copy whole.
"use strict";

var PREFIX = "mandap-";

self.addEventListener("install", function (event) {
    event.waitUntil(fetch("files.json", { cache: "no-store" }).then(function (r) {
        if (!r.ok) throw new Error("files.json: " + r.status);
        return r.json();
    }).then(function (list) {
        return caches.open(PREFIX + list.version).then(function (cache) {
            return cache.addAll(list.files.map(function (f) { return new Request(f, { cache: "reload" }); }));
        });
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(fetch("files.json", { cache: "no-store" }).then(function (r) { return r.json(); })
        .then(function (list) {
            return caches.keys().then(function (names) {
                return Promise.all(names.filter(function (n) {
                    return n.indexOf(PREFIX) === 0 && n !== PREFIX + list.version;
                }).map(function (n) { return caches.delete(n); }));
            });
        }, function () { /* offline: keep what is there */ })
        .then(function () { return self.clients.claim(); }));
});

// The page's own address carries a query (a script, a seed); the copy kept is
// the page without it.
self.addEventListener("fetch", function (event) {
    var url = new URL(event.request.url);
    if (event.request.method !== "GET" || url.origin !== location.origin) return;
    if (url.pathname.endsWith("/files.json")) return;
    event.respondWith(caches.match(event.request, { ignoreSearch: url.pathname.endsWith("/") ||
                                                                 url.pathname.endsWith("/index.html") })
        .then(function (kept) {
            return kept || fetch(event.request);
        }));
});
