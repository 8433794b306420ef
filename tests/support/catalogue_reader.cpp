/*
 * ReadCatalogue passes an embedded Python script to RunPython with the page's path and codec as
 * its arguments, and takes back the one JSON object that the script prints. The script decodes the
 * whole file before parsing, then collects its results in self.out as tags and text arrive in page
 * order. Start tags open a slot (text, cell, script or link), handle_data adds to each open slot,
 * and a later tag closes the slot and files its content.
 */
#include "support/catalogue_reader.h"

#include "support/python_reader.h"

namespace {

// Cells need no end tag: the next tr, td or th closes them too. A tr only sets new_row and the
// first td adds the row, so a header row of th cells leaves none: "<tr><td>a<td>b\n<tr>" gives one
// row, ["a", "b"]. A p counts as a note of the current folder until tail has its first text, after
// which it goes to tail. Code is hashed as UTF-8 whatever the page's codec, in the base64 form
// that a Content-Security-Policy lists. The C++ raw string ends at the first closing parenthesis
// followed by a double quote, so the script must not contain that pair.
const char* const Reader = R"(
import base64, hashlib, json, sys
from html.parser import HTMLParser

class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = {'charset': None, 'policy': None, 'title': '', 'h1': '', 'dd': [],
                    'sections': [], 'tail': [], 'links': [], 'blocks': [], 'code': [],
                    'codeHashes': [], 'elements': {}}
        self.text = None      # [tag, text] being gathered
        self.cell = None
        self.script = None
        self.link = None
        self.in_nav = False
        self.new_row = False
    def section(self):
        return self.out['sections'][-1] if self.out['sections'] else None
    def close_cell(self):
        if self.cell is not None:
            # The line break after a row is the markup's, not the name's.
            cell = self.cell[:-1] if self.cell.endswith('\n') else self.cell
            self.section()['rows'][-1].append(cell)
            self.cell = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.out['elements'][tag] = self.out['elements'].get(tag, 0) + 1
        if tag == 'meta' and 'charset' in a:
            self.out['charset'] = a['charset']
        if tag == 'meta' and a.get('http-equiv') == 'Content-Security-Policy':
            self.out['policy'] = a.get('content')
        if tag == 'script':
            self.script = [a, '']
        elif tag == 'nav':
            self.in_nav = True
        elif tag == 'a' and self.in_nav:
            self.link = [a.get('href'), '']
        elif tag in ('tr', 'td', 'th'):
            self.close_cell()
            if tag == 'tr':
                self.new_row = True
            if tag == 'td' and self.section() is not None:
                if self.new_row:
                    self.section()['rows'].append([])
                    self.new_row = False
                self.cell = ''
        elif tag == 'h2' and a.get('id'):
            self.out['sections'].append({'id': a['id'], 'path': '', 'notes': [], 'rows': []})
            self.text = ['path', '']
        elif tag in ('title', 'h1', 'dd', 'p', 'h2', 'li'):
            self.text = [tag, '']
    def handle_endtag(self, tag):
        if tag == 'script' and self.script:
            attrs, body = self.script
            if attrs.get('type') == 'application/json':
                self.out['blocks'].append({'class': attrs.get('class'), 'id': attrs.get('id'),
                                           'json': json.loads(body)})
            else:
                self.out['code'].append(body)
                digest = hashlib.sha256(body.encode('utf-8')).digest()
                self.out['codeHashes'].append(base64.b64encode(digest).decode('ascii'))
            self.script = None
        elif tag in ('tbody', 'table', 'tr'):
            self.close_cell()
        elif tag == 'a' and self.link:
            self.out['links'].append(self.link)
            self.link = None
        elif tag == 'nav':
            self.in_nav = False
        elif self.text and (tag == self.text[0] or (tag == 'h2' and self.text[0] == 'path')):
            kind, text = self.text
            self.text = None
            if kind == 'path':
                self.section()['path'] = text
            elif kind in ('title', 'h1'):
                self.out[kind] = text
            elif kind == 'dd':
                self.out['dd'].append(text)
            elif kind == 'p' and self.section() is not None and not self.out['tail']:
                self.section()['notes'].append(text)
            elif self.section() is not None or kind != 'p':
                self.out['tail'].append(text)
    def handle_data(self, data):
        if self.script:
            self.script[1] += data
        if self.cell is not None:
            self.cell += data
        if self.text:
            self.text[1] += data
        if self.link:
            self.link[1] += data

reader = Reader()
with open(sys.argv[1], 'rb') as f:
    reader.feed(f.read().decode(sys.argv[2]))
reader.close()
print(json.dumps(reader.out))
)";

} // namespace

QJsonObject ReadCatalogue(const QString& path, const QString& codec, QString* error)
{
    // Keep the script to ASCII, as fromLatin1 would turn each byte of a UTF-8 sequence into a
    // character of its own. A missing file, bytes the codec rejects or malformed JSON in a block
    // raise an exception in Python; RunPython then sets *error and returns an undefined value,
    // which toObject() turns into an empty object.
    return RunPython(QString::fromLatin1(Reader), {path, codec}, error).toObject();
}
