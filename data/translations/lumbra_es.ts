<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLine</name>
    <message>
        <source>Files whose names match MASK; several masks separated by &apos;;&apos;. Default: * (every file).</source>
        <translation>Archivos cuyo nombre coincide con MASK; varias máscaras separadas por «;». Por omisión: * (todos los archivos).</translation>
    </message>
    <message>
        <source>List hidden files and enter hidden folders.</source>
        <translation>Listar los archivos ocultos y recorrer las carpetas ocultas.</translation>
    </message>
    <message>
        <source>List system files (FIFOs, sockets, devices) and enter such folders.</source>
        <translation>Listar los archivos de sistema (FIFO, sockets, dispositivos) y recorrer tales carpetas.</translation>
    </message>
    <message>
        <source>Show file names without their extension.</source>
        <translation>Mostrar los nombres de archivo sin su extensión.</translation>
    </message>
    <message>
        <source>Text encoding: ansi (the locale&apos;s character set, the default), ascii, unicode, unicode-be, utf-8 or utf-7. JSON is always UTF-8.</source>
        <translation>Codificación del texto: ansi (el juego de caracteres de la configuración regional, por omisión), ascii, unicode, unicode-be, utf-8 o utf-7. El JSON siempre es UTF-8.</translation>
    </message>
    <message>
        <source>List the subfolders too, at any depth.</source>
        <translation>Listar también las subcarpetas, a cualquier profundidad.</translation>
    </message>
    <message>
        <source>List subfolders down to depth N (0: FOLDER alone).</source>
        <translation>Listar las subcarpetas hasta la profundidad N (0: solo FOLDER).</translation>
    </message>
    <message>
        <source>Show each file&apos;s size, date and attributes.</source>
        <translation>Mostrar el tamaño, la fecha y los atributos de cada archivo.</translation>
    </message>
    <message>
        <source>Write to FILE, replaced only once the listing is complete.</source>
        <translation>Escribir en FILE, que solo se reemplaza cuando la lista está completa.</translation>
    </message>
    <message>
        <source>Enter symbolic links to folders, each folder once.</source>
        <translation>Seguir los enlaces simbólicos a carpetas, cada carpeta una sola vez.</translation>
    </message>
    <message>
        <source>Do not enter folders on other file systems.</source>
        <translation>No recorrer carpetas de otros sistemas de archivos.</translation>
    </message>
    <message>
        <source>Print the plain listing on the printer instead.</source>
        <translation>Imprimir en su lugar la lista simple en la impresora.</translation>
    </message>
    <message>
        <source>Print on printer NAME, not the default one.</source>
        <translation>Imprimir en la impresora NAME, no en la predeterminada.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <source>Folder to list; default: the current directory.</source>
        <translation>Carpeta que listar; por omisión: el directorio actual.</translation>
    </message>
    <message>
        <source>lumbra-list: %1
Try &apos;lumbra-list --help&apos; for more information.
</source>
        <translation>lumbra-list: %1
Pruebe «lumbra-list --help» para más información.
</translation>
    </message>
    <message>
        <source>invalid --%1 &apos;%2&apos;; choose one of %3</source>
        <translation>--%1 «%2» no válido; elija entre %3</translation>
    </message>
    <message>
        <source>Lists the files of FOLDER, and with -r those of its subfolders.</source>
        <translation>Lista los archivos de FOLDER y, con -r, los de sus subcarpetas.</translation>
    </message>
    <message>
        <source>one FOLDER only, not %1</source>
        <translation>un solo FOLDER, no %1</translation>
    </message>
    <message>
        <source>invalid --max-depth &apos;%1&apos;; give a whole number from 0</source>
        <translation>--max-depth «%1» no válido; indique un número entero desde 0</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>--printer goes with --print</source>
        <translation>--printer va con --print</translation>
    </message>
    <message>
        <source>--print prints the plain listing; it takes no --output and no other --format</source>
        <translation>--print imprime la lista simple; no admite --output ni otro --format</translation>
    </message>
    <message>
        <source>Show sizes in exact bytes, not in units such as MiB.</source>
        <translation>Mostrar los tamaños en bytes exactos, no en unidades como MiB.</translation>
    </message>
    <message>
        <source>Output format: plain (the default), tree, csv, html, json, pdf (the printed report).</source>
        <translation>Formato de salida: plain (el predeterminado), tree, csv, html, json, pdf (el informe impreso).</translation>
    </message>
    <message>
        <source>Leave out files and folders whose names match MASK; several masks separated by &apos;;&apos;.</source>
        <translation>Omitir los archivos y carpetas cuyo nombre coincide con MASK; varias máscaras separadas por «;».</translation>
    </message>
    <message>
        <source>Order of the files in each folder: name (the default), size (largest first), date (newest first) or extension (then name).</source>
        <translation>Orden de los archivos en cada carpeta: name (por nombre, por omisión), size (los más grandes primero), date (los más recientes primero) o extension (luego por nombre).</translation>
    </message>
    <message>
        <source>Files and folders in the opposite order.</source>
        <translation>Archivos y carpetas en orden inverso.</translation>
    </message>
    <message>
        <source>--exclude &apos;%1&apos;: %2</source>
        <translation>--exclude «%1»: %2</translation>
    </message>
    <message>
        <source>List folders alone, each with its files and bytes, own and with subfolders; with --sort size the heaviest first.</source>
        <translation>Listar solo las carpetas, cada una con sus archivos y bytes, propios y con sus subcarpetas; con --sort size las más pesadas primero.</translation>
    </message>
</context>
<context>
    <name>CreateFileError</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo «%1». %2</translation>
    </message>
</context>
<context>
    <name>DirectoryTreeView</name>
    <message>
        <source>The folder this program was started in no longer exists; showing %1.</source>
        <translation>La carpeta en la que se inició este programa ya no existe; se muestra %1.</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists; showing %2.</source>
        <translation>La carpeta %1 ya no existe; se muestra %2.</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Search string cannot be blank</source>
        <translation>La cadena de búsqueda no puede estar vacía</translation>
    </message>
</context>
<context>
    <name>ListCommand</name>
    <message>
        <source>the current directory no longer exists</source>
        <translation>el directorio actual ya no existe</translation>
    </message>
    <message>
        <source>lumbra-list: cannot read %1: %2
</source>
        <translation>lumbra-list: no se puede leer %1: %2
</translation>
    </message>
    <message>
        <source>lumbra-list: cannot start %1 to write PDF: %2
</source>
        <translation>lumbra-list: no se puede iniciar %1 para escribir el PDF: %2
</translation>
    </message>
</context>
<context>
    <name>ListingActions</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy Full Path</source>
        <translation>Copiar la ruta completa</translation>
    </message>
    <message>
        <source>Copy List</source>
        <translation>Copiar la lista</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir la carpeta</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copiar la ruta</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>No se puede abrir %1</translation>
    </message>
</context>
<context>
    <name>ListingPrinter</name>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>No hay ninguna impresora predeterminada seleccionada</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>La impresora seleccionada no es válida</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impresión en curso</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Usage: lumbra [FOLDER]
</source>
        <translation>Uso: lumbra [CARPETA]
</translation>
    </message>
    <message>
        <source>lumbra: only one folder can be given
</source>
        <translation>lumbra: solo se puede indicar una carpeta
</translation>
    </message>
    <message>
        <source>lumbra: cannot open folder %1: %2
</source>
        <translation>lumbra: no se puede abrir la carpeta %1: %2
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Save As File</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>File Ext</source>
        <translation>Sufijo</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Iconos</translation>
    </message>
    <message>
        <source>Show Hidden Files</source>
        <translation>Archivos ocultos</translation>
    </message>
    <message>
        <source>Show Read Only</source>
        <translation>Solo lectura</translation>
    </message>
    <message>
        <source>Show System Files</source>
        <translation>Archivos de sistema</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Folder tree width</source>
        <translation>Anchura del árbol de carpetas</translation>
    </message>
    <message>
        <source>Number of files listed</source>
        <translation>Número de archivos listados</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Vista previa de impresión</translation>
    </message>
    <message>
        <source>%1 Items</source>
        <translation>%1 elementos</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Unidades</translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>ProgressLine</name>
    <message>
        <source>%1 entries</source>
        <translation>%1 entradas</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>1 folder</source>
        <translation>1 carpeta</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 carpetas</translation>
    </message>
    <message>
        <source>Total: %1, %2</source>
        <translation>Total: %1, %2</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 archivo</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 archivos</translation>
    </message>
    <message>
        <source>, %1 bytes</source>
        <translation>, %1 bytes</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Incluir subcarpetas</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Header and page numbers</source>
        <translation>Encabezado y números de página</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Vista previa de impresión...</translation>
    </message>
    <message>
        <source>%1 entries listed</source>
        <translation>%1 entradas listadas</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 (with subfolders: %2)</source>
        <translation>%1 (con subcarpetas: %2)</translation>
    </message>
    <message>
        <source>, %1 (%2 bytes)</source>
        <translation>, %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Solo carpetas</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Some folders could not be read:</source>
        <translation>Algunas carpetas no se pudieron leer:</translation>
    </message>
    <message>
        <source>
and %1 more</source>
        <translation>
y %1 más</translation>
    </message>
</context>
<context>
    <name>SaveTextFileDialog</name>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Archivo de texto (*.txt)</translation>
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
        <translation>Página web (*.html)</translation>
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
        <translation>Unicode big endian</translation>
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
        <translation>Codificación:</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Incluir subcarpetas</translation>
    </message>
    <message>
        <source>Details (size, date, attributes)</source>
        <translation>Detalles (tamaño, fecha, atributos)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Ordenar por:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extensión</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Solo carpetas</translation>
    </message>
    <message>
        <source>Exclude:</source>
        <translation>Excluir:</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Excluir</translation>
    </message>
</context>
<context>
    <name>TextEncoder</name>
    <message>
        <source>No conversion to the character set &quot;%1&quot;</source>
        <translation>No hay conversión al juego de caracteres «%1»</translation>
    </message>
</context>
<context>
    <name>TreeWalker</name>
    <message>
        <source>File system loop detected</source>
        <translation>Bucle detectado en el sistema de archivos</translation>
    </message>
    <message>
        <source>Cannot read folder %1: %2</source>
        <translation>No se puede leer la carpeta %1: %2</translation>
    </message>
</context>
</TS>
