<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Files whose names match MASK; several masks separated by &apos;;&apos;. Default: * (every file).</source>
        <translation>Dateien, deren Namen zu MASK passen; mehrere Masken durch &apos;;&apos; getrennt. Vorgabe: * (alle Dateien).</translation>
    </message>
    <message>
        <source>List hidden files and enter hidden folders.</source>
        <translation>Versteckte Dateien auflisten und versteckte Ordner betreten.</translation>
    </message>
    <message>
        <source>List system files (FIFOs, sockets, devices) and enter such folders.</source>
        <translation>Systemdateien (FIFOs, Sockets, Geräte) auflisten und solche Ordner betreten.</translation>
    </message>
    <message>
        <source>Show file names without their extension.</source>
        <translation>Dateinamen ohne ihre Endung zeigen.</translation>
    </message>
    <message>
        <source>Text encoding: ansi (the locale&apos;s character set, the default), ascii, unicode, unicode-be, utf-8 or utf-7. JSON is always UTF-8.</source>
        <translation>Textkodierung: ansi (der Zeichensatz der Locale, die Vorgabe), ascii, unicode, unicode-be, utf-8 oder utf-7. JSON ist immer UTF-8.</translation>
    </message>
    <message>
        <source>List the subfolders too, at any depth.</source>
        <translation>Auch die Unterordner auflisten, in jeder Tiefe.</translation>
    </message>
    <message>
        <source>List subfolders down to depth N (0: FOLDER alone).</source>
        <translation>Unterordner bis zur Tiefe N auflisten (0: nur FOLDER).</translation>
    </message>
    <message>
        <source>Show each file&apos;s size, date and attributes.</source>
        <translation>Größe, Datum und Attribute jeder Datei zeigen.</translation>
    </message>
    <message>
        <source>Write to FILE, replaced only once the listing is complete.</source>
        <translation>In FILE schreiben; die Datei wird erst ersetzt, wenn die Liste vollständig ist.</translation>
    </message>
    <message>
        <source>Enter symbolic links to folders, each folder once.</source>
        <translation>Symbolischen Verknüpfungen zu Ordnern folgen, jedem Ordner einmal.</translation>
    </message>
    <message>
        <source>Do not enter folders on other file systems.</source>
        <translation>Keine Ordner auf anderen Dateisystemen betreten.</translation>
    </message>
    <message>
        <source>Print the plain listing on the printer instead.</source>
        <translation>Stattdessen die einfache Liste auf dem Drucker ausgeben.</translation>
    </message>
    <message>
        <source>Print on printer NAME, not the default one.</source>
        <translation>Auf dem Drucker NAME drucken, nicht auf dem Standarddrucker.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Folder to list; default: the current directory.</source>
        <translation>Aufzulistender Ordner; Vorgabe: das aktuelle Verzeichnis.</translation>
    </message>
    <message>
        <source>lumbra-list: %1
Try &apos;lumbra-list --help&apos; for more information.
</source>
        <translation>lumbra-list: %1
„lumbra-list --help“ gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>invalid --%1 &apos;%2&apos;; choose one of %3</source>
        <translation>ungültiges --%1 „%2“; möglich sind %3</translation>
    </message>
    <message>
        <source>Lists the files of FOLDER, and with -r those of its subfolders.</source>
        <translation>Listet die Dateien von FOLDER auf, mit -r auch die seiner Unterordner.</translation>
    </message>
    <message>
        <source>one FOLDER only, not %1</source>
        <translation>nur ein FOLDER, nicht %1</translation>
    </message>
    <message>
        <source>invalid --max-depth &apos;%1&apos;; give a whole number from 0</source>
        <translation>ungültiges --max-depth „%1“; eine ganze Zahl ab 0 angeben</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--printer goes with --print</source>
        <translation>--printer gehört zu --print</translation>
    </message>
    <message>
        <source>--print prints the plain listing; it takes no --output and no other --format</source>
        <translation>--print druckt die einfache Liste; es nimmt kein --output und kein anderes --format</translation>
    </message>
    <message>
        <source>Show sizes in exact bytes, not in units such as MiB.</source>
        <translation>Größen in genauen Bytes zeigen, nicht in Einheiten wie MiB.</translation>
    </message>
    <message>
        <source>Output format: plain (the default), tree, csv, html, json, pdf (the printed report).</source>
        <translation>Ausgabeformat: plain (Vorgabe), tree, csv, html, json, pdf (der gedruckte Bericht).</translation>
    </message>
    <message>
        <source>Leave out files and folders whose names match MASK; several masks separated by &apos;;&apos;.</source>
        <translation>Dateien und Ordner auslassen, deren Namen zu MASK passen; mehrere Masken durch &apos;;&apos; getrennt.</translation>
    </message>
    <message>
        <source>Order of the files in each folder: name (the default), size (largest first), date (newest first) or extension (then name).</source>
        <translation>Reihenfolge der Dateien in jedem Ordner: name (nach Namen, die Vorgabe), size (größte zuerst), date (neueste zuerst) oder extension (nach Erweiterung, dann Namen).</translation>
    </message>
    <message>
        <source>Files and folders in the opposite order.</source>
        <translation>Dateien und Ordner in umgekehrter Reihenfolge.</translation>
    </message>
    <message>
        <source>--exclude &apos;%1&apos;: %2</source>
        <translation>--exclude „%1“: %2</translation>
    </message>
    <message>
        <source>List folders alone, each with its files and bytes, own and with subfolders; with --sort size the heaviest first.</source>
        <translation>Nur Ordner auflisten, jeden mit seinen Dateien und Bytes, eigene und mit Unterordnern; mit --sort size die schwersten zuerst.</translation>
    </message>
</context>
<context>
    <name>CreateFileError</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
</context>
<context>
    <name>DirectoryTreeView</name>
    <message>
        <source>The folder this program was started in no longer exists; showing %1.</source>
        <translation>Der Ordner, in dem dieses Programm gestartet wurde, existiert nicht mehr; angezeigt wird %1.</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists; showing %2.</source>
        <translation>Der Ordner %1 existiert nicht mehr; angezeigt wird %2.</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Search string cannot be blank</source>
        <translation>Suchbegriff darf nicht leer sein</translation>
    </message>
</context>
<context>
    <name>ListCommand</name>
    <message>
        <source>the current directory no longer exists</source>
        <translation>das aktuelle Verzeichnis existiert nicht mehr</translation>
    </message>
    <message>
        <source>lumbra-list: cannot read %1: %2
</source>
        <translation>lumbra-list: %1 kann nicht gelesen werden: %2
</translation>
    </message>
    <message>
        <source>lumbra-list: cannot start %1 to write PDF: %2
</source>
        <translation>lumbra-list: %1 kann nicht gestartet werden, um PDF zu schreiben: %2
</translation>
    </message>
</context>
<context>
    <name>ListingActions</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Full Path</source>
        <translation>Vollständigen Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy List</source>
        <translation>Liste kopieren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Pfad kopieren</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>ListingPrinter</name>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Derzeit ist kein Standarddrucker ausgewählt</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Der ausgewählte Drucker ist ungültig</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Es wird gerade gedruckt</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Usage: lumbra [FOLDER]
</source>
        <translation>Aufruf: lumbra [ORDNER]
</translation>
    </message>
    <message>
        <source>lumbra: only one folder can be given
</source>
        <translation>lumbra: nur ein Ordner kann angegeben werden
</translation>
    </message>
    <message>
        <source>lumbra: cannot open folder %1: %2
</source>
        <translation>lumbra: Ordner %1 kann nicht geöffnet werden: %2
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Save As File</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>File Ext</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Show Hidden Files</source>
        <translation>Versteckte</translation>
    </message>
    <message>
        <source>Show Read Only</source>
        <translation>Nur lesbare</translation>
    </message>
    <message>
        <source>Show System Files</source>
        <translation>Systemdateien</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Folder tree width</source>
        <translation>Breite des Ordnerbaums</translation>
    </message>
    <message>
        <source>Number of files listed</source>
        <translation>Anzahl der aufgelisteten Dateien</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>%1 Items</source>
        <translation>%1 Elemente</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>ProgressLine</name>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>1 folder</source>
        <translation>1 Ordner</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 Ordner</translation>
    </message>
    <message>
        <source>Total: %1, %2</source>
        <translation>Gesamt: %1, %2</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>, %1 bytes</source>
        <translation>, %1 Byte</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Header and page numbers</source>
        <translation>Kopfzeile und Seitenzahlen</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Druckvorschau …</translation>
    </message>
    <message>
        <source>%1 entries listed</source>
        <translation>%1 Einträge aufgelistet</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 (with subfolders: %2)</source>
        <translation>%1 (mit Unterordnern: %2)</translation>
    </message>
    <message>
        <source>, %1 (%2 bytes)</source>
        <translation>, %1 (%2 Byte)</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Nur Ordner</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Some folders could not be read:</source>
        <translation>Einige Ordner konnten nicht gelesen werden:</translation>
    </message>
    <message>
        <source>
and %1 more</source>
        <translation>
und %1 weitere</translation>
    </message>
</context>
<context>
    <name>SaveTextFileDialog</name>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>doc (*.doc)</source>
        <translation>doc (*.doc)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>Webseite (*.html)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Big Endian Unicode</source>
        <translation>Unicode Big Endian</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-7</source>
        <translation>UTF-7</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Kodierung:</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Details (size, date, attributes)</source>
        <translation>Details (Größe, Datum, Attribute)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sortieren nach:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umgekehrt</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Nur Ordner</translation>
    </message>
    <message>
        <source>Exclude:</source>
        <translation>Ausschließen:</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Ausschließen</translation>
    </message>
</context>
<context>
    <name>TextEncoder</name>
    <message>
        <source>No conversion to the character set &quot;%1&quot;</source>
        <translation>Keine Umwandlung in den Zeichensatz „%1“</translation>
    </message>
</context>
<context>
    <name>TreeWalker</name>
    <message>
        <source>File system loop detected</source>
        <translation>Schleife im Dateisystem erkannt</translation>
    </message>
    <message>
        <source>Cannot read folder %1: %2</source>
        <translation>Ordner %1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
</TS>
