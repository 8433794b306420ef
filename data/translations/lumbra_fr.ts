<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>Files whose names match MASK; several masks separated by &apos;;&apos;. Default: * (every file).</source>
        <translation>Fichiers dont le nom correspond à MASK ; plusieurs masques séparés par « ; ». Par défaut : * (tous les fichiers).</translation>
    </message>
    <message>
        <source>List hidden files and enter hidden folders.</source>
        <translation>Lister les fichiers cachés et parcourir les dossiers cachés.</translation>
    </message>
    <message>
        <source>List system files (FIFOs, sockets, devices) and enter such folders.</source>
        <translation>Lister les fichiers système (FIFO, sockets, périphériques) et parcourir de tels dossiers.</translation>
    </message>
    <message>
        <source>Show file names without their extension.</source>
        <translation>Afficher les noms de fichier sans leur extension.</translation>
    </message>
    <message>
        <source>Text encoding: ansi (the locale&apos;s character set, the default), ascii, unicode, unicode-be, utf-8 or utf-7. JSON is always UTF-8.</source>
        <translation>Codage du texte : ansi (le jeu de caractères de la locale, par défaut), ascii, unicode, unicode-be, utf-8 ou utf-7. Le JSON est toujours en UTF-8.</translation>
    </message>
    <message>
        <source>List the subfolders too, at any depth.</source>
        <translation>Lister aussi les sous-dossiers, à toute profondeur.</translation>
    </message>
    <message>
        <source>List subfolders down to depth N (0: FOLDER alone).</source>
        <translation>Lister les sous-dossiers jusqu&apos;à la profondeur N (0 : FOLDER seul).</translation>
    </message>
    <message>
        <source>Show each file&apos;s size, date and attributes.</source>
        <translation>Afficher la taille, la date et les attributs de chaque fichier.</translation>
    </message>
    <message>
        <source>Write to FILE, replaced only once the listing is complete.</source>
        <translation>Écrire dans FILE, remplacé seulement une fois la liste complète.</translation>
    </message>
    <message>
        <source>Enter symbolic links to folders, each folder once.</source>
        <translation>Suivre les liens symboliques vers des dossiers, chaque dossier une seule fois.</translation>
    </message>
    <message>
        <source>Do not enter folders on other file systems.</source>
        <translation>Ne pas parcourir les dossiers d&apos;autres systèmes de fichiers.</translation>
    </message>
    <message>
        <source>Print the plain listing on the printer instead.</source>
        <translation>Imprimer plutôt la liste simple sur l&apos;imprimante.</translation>
    </message>
    <message>
        <source>Print on printer NAME, not the default one.</source>
        <translation>Imprimer sur l&apos;imprimante NAME, pas sur celle par défaut.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Folder to list; default: the current directory.</source>
        <translation>Dossier à lister ; par défaut : le répertoire courant.</translation>
    </message>
    <message>
        <source>lumbra-list: %1
Try &apos;lumbra-list --help&apos; for more information.
</source>
        <translation>lumbra-list : %1
Saisissez « lumbra-list --help » pour plus d&apos;informations.
</translation>
    </message>
    <message>
        <source>invalid --%1 &apos;%2&apos;; choose one of %3</source>
        <translation>--%1 « %2 » non valable ; choisissez parmi %3</translation>
    </message>
    <message>
        <source>Lists the files of FOLDER, and with -r those of its subfolders.</source>
        <translation>Liste les fichiers de FOLDER, et avec -r ceux de ses sous-dossiers.</translation>
    </message>
    <message>
        <source>one FOLDER only, not %1</source>
        <translation>un seul FOLDER, pas %1</translation>
    </message>
    <message>
        <source>invalid --max-depth &apos;%1&apos;; give a whole number from 0</source>
        <translation>--max-depth « %1 » non valable ; donnez un nombre entier à partir de 0</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output demande un nom de fichier</translation>
    </message>
    <message>
        <source>--printer goes with --print</source>
        <translation>--printer va avec --print</translation>
    </message>
    <message>
        <source>--print prints the plain listing; it takes no --output and no other --format</source>
        <translation>--print imprime la liste simple ; il n&apos;accepte ni --output ni d&apos;autre --format</translation>
    </message>
    <message>
        <source>Show sizes in exact bytes, not in units such as MiB.</source>
        <translation>Afficher les tailles en octets exacts, et non en unités comme Mio.</translation>
    </message>
    <message>
        <source>Output format: plain (the default), tree, csv, html, json, pdf (the printed report).</source>
        <translation>Format de sortie : plain (par défaut), tree, csv, html, json, pdf (le rapport imprimé).</translation>
    </message>
    <message>
        <source>Leave out files and folders whose names match MASK; several masks separated by &apos;;&apos;.</source>
        <translation>Omettre les fichiers et dossiers dont le nom correspond à MASK ; plusieurs masques séparés par « ; ».</translation>
    </message>
    <message>
        <source>Order of the files in each folder: name (the default), size (largest first), date (newest first) or extension (then name).</source>
        <translation>Ordre des fichiers dans chaque dossier : name (par nom, par défaut), size (les plus gros d’abord), date (les plus récents d’abord) ou extension (puis par nom).</translation>
    </message>
    <message>
        <source>Files and folders in the opposite order.</source>
        <translation>Fichiers et dossiers dans l’ordre inverse.</translation>
    </message>
    <message>
        <source>--exclude &apos;%1&apos;: %2</source>
        <translation>--exclude « %1 » : %2</translation>
    </message>
    <message>
        <source>List folders alone, each with its files and bytes, own and with subfolders; with --sort size the heaviest first.</source>
        <translation>Lister les dossiers seuls, chacun avec ses fichiers et ses octets, les siens et avec ses sous-dossiers ; avec --sort size les plus lourds d’abord.</translation>
    </message>
</context>
<context>
    <name>CreateFileError</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>DirectoryTreeView</name>
    <message>
        <source>The folder this program was started in no longer exists; showing %1.</source>
        <translation>Le dossier dans lequel ce programme a été lancé n&apos;existe plus ; affichage de %1.</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists; showing %2.</source>
        <translation>Le dossier %1 n&apos;existe plus ; affichage de %2.</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Search string cannot be blank</source>
        <translation>La chaîne de recherche ne peut pas être vide</translation>
    </message>
</context>
<context>
    <name>ListCommand</name>
    <message>
        <source>the current directory no longer exists</source>
        <translation>le répertoire courant n&apos;existe plus</translation>
    </message>
    <message>
        <source>lumbra-list: cannot read %1: %2
</source>
        <translation>lumbra-list : impossible de lire %1 : %2
</translation>
    </message>
    <message>
        <source>lumbra-list: cannot start %1 to write PDF: %2
</source>
        <translation>lumbra-list : impossible de lancer %1 pour écrire le PDF : %2
</translation>
    </message>
</context>
<context>
    <name>ListingActions</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy Full Path</source>
        <translation>Copier le chemin complet</translation>
    </message>
    <message>
        <source>Copy List</source>
        <translation>Copier la liste</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copier le chemin</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>Impossible d&apos;ouvrir %1</translation>
    </message>
</context>
<context>
    <name>ListingPrinter</name>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Aucune imprimante par défaut n&apos;est sélectionnée</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>L&apos;imprimante sélectionnée n&apos;est pas valable</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impression en cours</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Usage: lumbra [FOLDER]
</source>
        <translation>Utilisation : lumbra [DOSSIER]
</translation>
    </message>
    <message>
        <source>lumbra: only one folder can be given
</source>
        <translation>lumbra : un seul dossier peut être donné
</translation>
    </message>
    <message>
        <source>lumbra: cannot open folder %1: %2
</source>
        <translation>lumbra : impossible d&apos;ouvrir le dossier %1 : %2
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Save As File</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>File Ext</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Icônes</translation>
    </message>
    <message>
        <source>Show Hidden Files</source>
        <translation>Fichiers cachés</translation>
    </message>
    <message>
        <source>Show Read Only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Show System Files</source>
        <translation>Fichiers système</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Masque</translation>
    </message>
    <message>
        <source>Folder tree width</source>
        <translation>Largeur de l&apos;arborescence</translation>
    </message>
    <message>
        <source>Number of files listed</source>
        <translation>Nombre de fichiers listés</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>%1 Items</source>
        <translation>%1 éléments</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Lecteurs</translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>ProgressLine</name>
    <message>
        <source>%1 entries</source>
        <translation>%1 entrées</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>1 folder</source>
        <translation>1 dossier</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 dossiers</translation>
    </message>
    <message>
        <source>Total: %1, %2</source>
        <translation>Total : %1, %2</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>, %1 bytes</source>
        <translation>, %1 octets</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Header and page numbers</source>
        <translation>En-tête et numéros de page</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Aperçu avant impression…</translation>
    </message>
    <message>
        <source>%1 entries listed</source>
        <translation>%1 entrées listées</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 (with subfolders: %2)</source>
        <translation>%1 (avec les sous-dossiers : %2)</translation>
    </message>
    <message>
        <source>, %1 (%2 bytes)</source>
        <translation>, %1 (%2 octets)</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Dossiers seuls</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Some folders could not be read:</source>
        <translation>Certains dossiers n&apos;ont pas pu être lus :</translation>
    </message>
    <message>
        <source>
and %1 more</source>
        <translation>
et %1 de plus</translation>
    </message>
</context>
<context>
    <name>SaveTextFileDialog</name>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Fichier texte (*.txt)</translation>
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
        <translation>Page web (*.html)</translation>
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
        <translation>Unicode gros-boutiste</translation>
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
        <translation>Codage :</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Details (size, date, attributes)</source>
        <translation>Détails (taille, date, attributs)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Trier par :</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Dossiers seuls</translation>
    </message>
    <message>
        <source>Exclude:</source>
        <translation>Exclure :</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
</context>
<context>
    <name>TextEncoder</name>
    <message>
        <source>No conversion to the character set &quot;%1&quot;</source>
        <translation>Aucune conversion vers le jeu de caractères « %1 »</translation>
    </message>
</context>
<context>
    <name>TreeWalker</name>
    <message>
        <source>File system loop detected</source>
        <translation>Boucle détectée dans le système de fichiers</translation>
    </message>
    <message>
        <source>Cannot read folder %1: %2</source>
        <translation>Impossible de lire le dossier %1 : %2</translation>
    </message>
</context>
</TS>
