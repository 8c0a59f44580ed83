// The browser's side of engine/net/internal/web/HttpRequest_web.cpp: each request is a fetch() that the program polls
// once a frame. Failures read as the desktop's do where the browser lets them be told apart ("Timeout was
// reached", "Unsupported protocol", "cancelled", a cap on the answer's size); the rest say what fetch said.
mergeInto(LibraryManager.library, {
  $SwitchbackHttp: { next: 1, requests: {} },

  switchback_http_start__deps: ['$SwitchbackHttp'],
  switchback_http_start: function (method, url, body, bodyLength, headers, timeoutMs, connectOnly, maxBody) {
    var id = SwitchbackHttp.next++;
    var r = { finished: false, transportOk: false, status: 0, retryAfter: -1, body: new Uint8Array(0),
              error: '', why: null, controller: null, timer: null };
    SwitchbackHttp.requests[id] = r;
    // Ends the request once: with the answer read so far, or with `error`.
    var finish = function (error) {
      if (r.finished) return;
      r.finished = true;
      clearTimeout(r.timer);
      if (error !== undefined) {
        r.transportOk = false;
        r.error = error;
        r.body = new Uint8Array(0);
      } else {
        r.transportOk = true;
      }
    };
    var failure = function (e) {
      finish(r.why || ('the request failed: ' + (e && e.message ? e.message : String(e))));
    };
    try {
      var address = UTF8ToString(url);
      if (!/^https?:\/\//i.test(address)) {
        finish('Unsupported protocol');
        return id;
      }
      var init = { method: connectOnly ? 'HEAD' : UTF8ToString(method), headers: new Headers(),
                   redirect: 'follow', cache: 'no-store', credentials: 'omit' };
      UTF8ToString(headers).split('\n').forEach(function (line) {
        var colon = line.indexOf(':');
        if (colon > 0) init.headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
      });
      if (init.method === 'POST') init.body = HEAPU8.slice(body, body + bodyLength);
      // A reachability probe only needs an answer, whatever the other origin lets the page read of it.
      if (connectOnly) init.mode = 'no-cors';
      if (typeof AbortController !== 'undefined') {
        r.controller = new AbortController();
        init.signal = r.controller.signal;
      }
      r.timer = setTimeout(function () {
        r.why = 'Timeout was reached';
        if (r.controller) r.controller.abort();
        finish(r.why);
      }, timeoutMs);
      fetch(address, init).then(function (response) {
        if (r.finished) return;
        r.status = response.status;
        var m = /^\s*\+?(\d+)/.exec(response.headers.get('Retry-After') || '');
        if (m) r.retryAfter = parseInt(m[1], 10);
        if (connectOnly || !response.body) {
          if (connectOnly) return finish();
          return response.arrayBuffer().then(function (data) {
            if (data.byteLength > maxBody) return finish('the answer is larger than ' + maxBody + ' bytes');
            r.body = new Uint8Array(data);
            finish();
          });
        }
        // Read piece by piece, so an answer past the cap is cut off rather than held whole.
        var reader = response.body.getReader();
        var chunks = [];
        var size = 0;
        var next = function () {
          return reader.read().then(function (part) {
            if (r.finished) return reader.cancel();
            if (part.done) {
              var all = new Uint8Array(size);
              var at = 0;
              chunks.forEach(function (c) { all.set(c, at); at += c.length; });
              r.body = all;
              return finish();
            }
            size += part.value.length;
            if (size > maxBody) {
              r.why = 'the answer is larger than ' + maxBody + ' bytes';
              finish(r.why);
              if (r.controller) r.controller.abort();
              return reader.cancel();
            }
            chunks.push(part.value);
            return next();
          });
        };
        return next();
      }).catch(failure);
    } catch (e) {
      failure(e);
    }
    return id;
  },

  // 1 once the request has ended (an unknown one counts as ended).
  switchback_http_poll__deps: ['$SwitchbackHttp'],
  switchback_http_poll: function (id) {
    var r = SwitchbackHttp.requests[id];
    return !r || r.finished ? 1 : 0;
  },

  // Writes the status, Retry-After seconds, body size and error size (with its zero); returns transportOk.
  switchback_http_result__deps: ['$SwitchbackHttp'],
  switchback_http_result: function (id, status, retryAfter, bodySize, errorSize) {
    var r = SwitchbackHttp.requests[id] || { transportOk: false, status: 0, retryAfter: -1,
                                              body: new Uint8Array(0), error: 'the request was lost' };
    HEAP32[status >> 2] = r.status;
    HEAP32[retryAfter >> 2] = r.retryAfter;
    HEAP32[bodySize >> 2] = r.body.length;
    HEAP32[errorSize >> 2] = lengthBytesUTF8(r.error) + 1;
    return r.transportOk ? 1 : 0;
  },

  switchback_http_copy__deps: ['$SwitchbackHttp'],
  switchback_http_copy: function (id, body, error, errorSize) {
    var r = SwitchbackHttp.requests[id];
    if (!r) return stringToUTF8('the request was lost', error, errorSize);
    HEAPU8.set(r.body, body);
    stringToUTF8(r.error, error, errorSize);
  },

  // Forgets the request; one still running is cancelled and its answer dropped.
  switchback_http_close__deps: ['$SwitchbackHttp'],
  switchback_http_close: function (id) {
    var r = SwitchbackHttp.requests[id];
    if (!r) return;
    delete SwitchbackHttp.requests[id];
    if (!r.finished) {
      r.why = 'cancelled';
      r.finished = true;
      clearTimeout(r.timer);
      if (r.controller) r.controller.abort();
    }
  },
});
