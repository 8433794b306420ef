'use strict';
(function () {
  // Names only ever reach the page as text (textContent, attribute values): never as markup.
  const el = (tag, cls, text) => {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text != null) e.textContent = text;
    return e;
  };
  const app = document.getElementById('app');
  const folders = [];
  // Per folder its block, then its blocks of files, and its totals once its subfolders are done.
  function readBlocks() {
    let last = null;
    for (const block of document.querySelectorAll('script[type="application/json"]')) {
      const kind = block.className;
      if (kind === 'f') {
        const m = JSON.parse(block.textContent); // parent, name, problem, loop, readable
        last = { i: folders.length, parent: m[0], name: m[1], problem: m[2], loop: m[3], readable: m[4],
                 chunks: [], files: null, kids: [], totals: null, lower: null };
        folders.push(last);
        if (last.parent >= 0) folders[last.parent].kids.push(last.i);
      } else if (kind === 'c' && last) {
        last.chunks.push(block);
      } else if (kind === 't') {
        const t = JSON.parse(block.textContent);
        if (folders[t[0]]) folders[t[0]].totals = t;
      }
    }
  }
  let meta;
  try {
    meta = JSON.parse(document.getElementById('meta').textContent);
    readBlocks();
  } catch (error) {
    // Data a browser cannot read (an encoding it does not know): say so rather than show nothing.
    app.hidden = false;
    app.append(el('p', 'problem', 'This page\'s data could not be read (' + error.message +
      '). Open it with scripts turned off to read the listing.'));
    return;
  }
  const details = meta.details;
  if (!folders.length) return;

  const UNITS = ['bytes', 'KiB', 'MiB', 'GiB', 'TiB', 'PiB', 'EiB'];
  function sizeText(size) {
    if (size == null) return '';
    const n = Number(size);
    if (n < 1024) return n + ' bytes';
    const p = Math.min(6, Math.floor(Math.log2(n) / 10));
    return (n / Math.pow(1024, p)).toFixed(1) + ' ' + UNITS[p];
  }
  const two = (n) => String(n).padStart(2, '0');
  function dateText(seconds) {
    if (seconds == null) return '';
    const d = new Date(seconds * 1000);
    if (isNaN(d)) return '';
    return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
      two(d.getHours()) + ':' + two(d.getMinutes());
  }
  const LETTERS = [[1, 'R'], [2, 'H'], [4, 'S'], [8, 'L']];
  const attrText = (bits) => LETTERS.filter(([b]) => bits & b).map(([, l]) => l).join('');
  const counted = (n, one, many) => n + ' ' + (n === 1 ? one : many);
  function bytesText(exact) {
    return details ? ', ' + sizeText(exact) : '';
  }

  const labelOf = (f) => (f.parent < 0 ? meta.root : f.name);
  // Entries as [name, size, seconds, attributes], parsed when first needed.
  function filesOf(f) {
    if (!f.files) {
      f.files = [];
      for (const block of f.chunks)
        for (const x of JSON.parse(block.textContent)) f.files.push(details ? x : [x, null, null, 0]);
    }
    return f.files;
  }

  const bar = el('div', 'bar');
  const search = el('input');
  search.type = 'search';
  search.id = 'q';
  search.placeholder = 'Search by name or mask (*.pdf;*.txt)';
  search.setAttribute('aria-label', 'Search');
  const status = el('span');
  status.id = 'status';
  status.setAttribute('role', 'status');
  bar.append(search, status);
  const panes = el('div', 'panes');
  const tree = el('nav');
  tree.id = 'tree';
  tree.setAttribute('aria-label', 'Folders');
  const view = el('main');
  view.id = 'view';
  panes.append(tree, view);
  app.append(bar, panes);
  app.hidden = false;

  // The tree: a folder's children are made when it is first opened.
  const nodes = new Map();
  function node(f) {
    const li = el('li');
    const toggle = el('button', 'tw', '\u25B8');
    toggle.type = 'button';
    toggle.disabled = !f.kids.length;
    toggle.setAttribute('aria-expanded', 'false');
    toggle.setAttribute('aria-label', 'Open');
    toggle.addEventListener('click', () => setOpen(f, toggle.getAttribute('aria-expanded') !== 'true'));
    const link = el('a', f.problem ? (f.loop ? 'loop' : 'problem') : '', labelOf(f));
    link.href = '#d' + f.i;
    li.append(toggle, link);
    nodes.set(f.i, { li, toggle, link, list: null });
    return li;
  }
  function setOpen(f, open) {
    const n = nodes.get(f.i);
    if (!n || !f.kids.length) return;
    if (open && !n.list) {
      n.list = el('ul');
      for (const k of f.kids) n.list.append(node(folders[k]));
      n.li.append(n.list);
    }
    if (n.list) n.list.hidden = !open;
    n.toggle.setAttribute('aria-expanded', String(open));
    n.toggle.textContent = open ? '\u25BE' : '\u25B8';
  }
  const rootList = el('ul');
  rootList.append(node(folders[0]));
  tree.append(rootList);
  setOpen(folders[0], true);

  let selected = null;
  function reveal(f) {
    const chain = [];
    for (let p = f.parent; p >= 0; p = folders[p].parent) chain.push(folders[p]);
    chain.reverse().forEach((p) => setOpen(p, true));
    if (selected !== null && nodes.has(selected)) nodes.get(selected).link.removeAttribute('aria-current');
    selected = f.i;
    const n = nodes.get(f.i);
    n.link.setAttribute('aria-current', 'true');
    n.link.scrollIntoView({ block: 'nearest' });
  }

  function folderLink(f, text) {
    const a = el('a', '', text);
    a.href = '#d' + f.i;
    return a;
  }
  function heading(f, tag) {
    const h = el(tag);
    const chain = [];
    for (let p = f; p; p = p.parent >= 0 ? folders[p.parent] : null) chain.push(p);
    chain.reverse().forEach((p, k) => {
      if (k > 0) h.append(' / ');
      h.append(folderLink(p, labelOf(p)));
    });
    return h;
  }
  function totalsText(f) {
    const t = f.totals;
    if (!t || !f.readable) return '';
    let text = counted(t[1], 'file', 'files') + bytesText(t[2]);
    if (t[5] > 0)
      text += ' \u00B7 with subfolders: ' + counted(t[3], 'file', 'files') + ' in ' +
        counted(t[5], 'folder', 'folders') + bytesText(t[4]);
    return text;
  }

  const collator = new Intl.Collator(undefined, { numeric: true });
  const COLUMNS = details ? ['Name', 'Size', 'Modified', 'Attributes'] : ['Name'];
  function fileRow(x) {
    const tr = el('tr');
    tr.append(el('td', '', x[0]));
    if (details) {
      const size = el('td', 'n', sizeText(x[1]));
      if (x[1] != null) size.title = String(x[1]) + ' bytes';
      const date = el('td', '', dateText(x[2]));
      if (x[2] != null) date.title = new Date(x[2] * 1000).toString();
      tr.append(size, date, el('td', '', attrText(x[3])));
    }
    return tr;
  }
  function folderRow(f) {
    const tr = el('tr', 'd');
    const td = el('td');
    td.append(folderLink(f, f.name));
    tr.append(td);
    if (details) {
      const size = el('td', 'n', f.totals ? sizeText(f.totals[4]) : '');
      if (f.totals) size.title = f.totals[4] + ' bytes with subfolders';
      tr.append(size, el('td'), el('td'));
    }
    return tr;
  }

  // Rows are added a batch at a time as the reader scrolls to the end of the table.
  const BATCH = 400;
  let pending = null;
  const observer = 'IntersectionObserver' in window
    ? new IntersectionObserver((seen) => { if (seen.some((s) => s.isIntersecting) && pending) pending(); })
    : null;
  function fill(tbody, rows, make, after) {
    let done = 0;
    const more = el('button', 'more');
    more.type = 'button';
    const step = () => {
      const part = document.createDocumentFragment();
      const end = Math.min(rows.length, done + BATCH);
      for (; done < end; ++done) part.append(make(rows[done]));
      tbody.append(part);
      if (done < rows.length) {
        more.textContent = 'Show more (' + (rows.length - done) + ')';
        after.after(more);
        pending = step;
        if (observer) observer.observe(more);
      } else {
        more.remove();
        if (observer) observer.disconnect();
        pending = null;
      }
    };
    more.addEventListener('click', step);
    step();
  }

  function table(keyHeads, onSort) {
    const t = el('table', 'list');
    const tr = el('tr');
    COLUMNS.forEach((name, k) => {
      const th = el('th', '', name);
      if (keyHeads && k < 3) {
        th.dataset.k = String(k);
        th.addEventListener('click', () => onSort(k, th));
      }
      tr.append(th);
    });
    const head = el('thead');
    head.append(tr);
    t.append(head, el('tbody'));
    return t;
  }

  const sortKey = [(x) => x[0], (x) => (x[1] == null ? -1 : Number(x[1])), (x) => (x[2] == null ? -Infinity : x[2])];
  function showFolder(f) {
    view.replaceChildren(heading(f, 'h2'));
    if (f.problem) view.append(el('p', f.loop ? 'loop' : 'problem', f.problem));
    const total = totalsText(f);
    if (total) view.append(el('p', 'count', total));
    if (!f.readable) return;
    const files = filesOf(f).slice();
    const kids = f.kids.map((k) => folders[k]);
    let order = null;
    const t = table(true, (k, th) => {
      const dir = order && order.k === k && order.dir === 1 ? -1 : 1;
      order = { k, dir };
      t.querySelectorAll('th').forEach((h) => h.removeAttribute('aria-sort'));
      th.setAttribute('aria-sort', dir === 1 ? 'ascending' : 'descending');
      const key = sortKey[k];
      files.sort(k === 0 ? (a, b) => dir * collator.compare(a[0], b[0]) : (a, b) => {
        const d = key(a) - key(b);
        return d ? dir * d : collator.compare(a[0], b[0]);
      });
      if (k === 0) kids.sort((a, b) => dir * collator.compare(a.name, b.name));
      render();
    });
    const render = () => {
      const body = t.tBodies[0];
      body.replaceChildren();
      const rows = kids.map((k) => ({ k })).concat(files.map((x) => ({ x })));
      fill(body, rows, (r) => (r.k ? folderRow(r.k) : fileRow(r.x)), t);
    };
    view.append(t);
    render();
  }

  // Search: a mask when the text holds * or ?, else a part of the name; case does not matter.
  function matcher(text) {
    if (/[*?]/.test(text)) {
      const masks = text.split(';').map((m) => m.trim()).filter(Boolean).map((m) =>
        new RegExp('^' + m.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.') + '$', 'is'));
      return (name) => masks.some((r) => r.test(name));
    }
    const part = text.toLowerCase();
    return (name, lower) => lower.includes(part);
  }
  function lowerOf(f) {
    if (!f.lower) f.lower = filesOf(f).map((x) => x[0].toLowerCase());
    return f.lower;
  }
  const SHOWN = 500;
  function runSearch(text) {
    const start = performance.now();
    const test = matcher(text);
    const groups = [];
    let count = 0;
    for (const f of folders) {
      const own = f.parent >= 0 && test(f.name, f.name.toLowerCase());
      const names = lowerOf(f);
      const files = f.files;
      let hits = null;
      for (let k = 0; k < files.length; ++k) {
        if (test(files[k][0], names[k])) (hits || (hits = [])).push(files[k]);
      }
      if (own || hits) {
        count += (own ? 1 : 0) + (hits ? hits.length : 0);
        groups.push({ f, own, hits: hits || [] });
      }
    }
    view.replaceChildren(el('h2', '', 'Search: ' + text));
    let shown = 0;
    for (const g of groups) {
      if (shown >= SHOWN) break;
      view.append(heading(g.f, 'h3'));
      const t = table(false);
      if (g.own) t.tBodies[0].append(folderRow(g.f));
      for (const x of g.hits.slice(0, SHOWN - shown)) t.tBodies[0].append(fileRow(x));
      shown += g.hits.length + (g.own ? 1 : 0);
      view.append(t);
    }
    if (shown > SHOWN) view.append(el('p', 'count', 'The first ' + SHOWN + ' matches are shown.'));
    status.textContent = counted(count, 'match', 'matches') + ' in ' + counted(groups.length, 'folder', 'folders');
    status.dataset.ms = (performance.now() - start).toFixed(1);
    status.dataset.matches = String(count);
  }

  function onInput() {
    const text = search.value.trim();
    if (text) runSearch(text);
    else {
      status.textContent = '';
      showFolder(folders[selected === null ? 0 : selected]);
    }
  }
  search.addEventListener('input', onInput);

  function go() {
    const hash = decodeURIComponent(location.hash.slice(1));
    if (hash.startsWith('q=')) {
      search.value = hash.slice(2);
      onInput();
      return;
    }
    const m = /^d(\d+)$/.exec(hash);
    const f = folders[m ? Number(m[1]) : 0] || folders[0];
    search.value = '';
    status.textContent = '';
    reveal(f);
    showFolder(f);
  }
  window.addEventListener('hashchange', go);
  go();
  app.dataset.firstScreenMs = performance.now().toFixed(1);

  // The names are made ready for searching while the reader looks at the first screen.
  let warmed = 0;
  const warm = (deadline) => {
    while (warmed < folders.length && deadline.timeRemaining() > 2) lowerOf(folders[warmed++]);
    if (warmed < folders.length) requestIdleCallback(warm);
  };
  if ('requestIdleCallback' in window) requestIdleCallback(warm);
})();
