<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Announcer</name>
    <message>
        <source>piece %1 moved to the hub</source>
        <translation>Stein %1 in die Mitte gezogen</translation>
    </message>
    <message>
        <source>piece %1 moved to spot %2</source>
        <translation>Stein %1 auf Feld %2 gezogen</translation>
    </message>
    <message>
        <source>Undo: piece %1 back to the hub</source>
        <translation>Rückgängig: Stein %1 zurück in die Mitte</translation>
    </message>
    <message>
        <source>Undo: piece %1 back to spot %2</source>
        <translation>Rückgängig: Stein %1 zurück auf Feld %2</translation>
    </message>
    <message>
        <source>Redo: piece %1 to the hub</source>
        <translation>Wiederhergestellt: Stein %1 in die Mitte</translation>
    </message>
    <message>
        <source>Redo: piece %1 to spot %2</source>
        <translation>Wiederhergestellt: Stein %1 auf Feld %2</translation>
    </message>
    <message numerus="yes">
        <source>%n moves played, %1 to go</source>
        <translation>
            <numerusform>%n Zug gespielt, noch %1</numerusform>
            <numerusform>%n Züge gespielt, noch %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Solving: 1 move. Press any key to stop</source>
        <translation>Lösen: 1 Zug. Zum Anhalten eine beliebige Taste drücken</translation>
    </message>
    <message numerus="yes">
        <source>Solving: %n moves. Press any key to stop</source>
        <translation>
            <numerusform>Lösen: %n Zug. Zum Anhalten eine beliebige Taste drücken</numerusform>
            <numerusform>Lösen: %n Züge. Zum Anhalten eine beliebige Taste drücken</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved game loaded. %1</source>
        <translation>Gespeichertes Spiel geladen. %1</translation>
    </message>
</context>
<context>
    <name>BestResultsWindow</name>
    <message>
        <source>%1, 1 hint</source>
        <translation>%1, 1 Tipp</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n hints</source>
        <translation>
            <numerusform>%1, %n Tipp</numerusform>
            <numerusform>%1, %n Tipps</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Best Results</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Best (moves / par, hints)</source>
        <translation>Beste (Züge / Par, Tipps)</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Best results</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Easy deals</source>
        <translation>Leichte Spiele</translation>
    </message>
    <message>
        <source>Medium deals</source>
        <translation>Mittlere Spiele</translation>
    </message>
    <message>
        <source>Hard deals</source>
        <translation>Schwere Spiele</translation>
    </message>
    <message>
        <source>Loaded games</source>
        <translation>Geladene Spiele</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>Hub</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Spot %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>%1: blank</source>
        <translation>%1: leer</translation>
    </message>
    <message>
        <source>%1: piece %2</source>
        <translation>%1: Stein %2</translation>
    </message>
    <message>
        <source>Blank on the hub</source>
        <translation>Lücke in der Mitte</translation>
    </message>
    <message>
        <source>Blank on spot %1</source>
        <translation>Lücke auf Feld %1</translation>
    </message>
    <message>
        <source>No blank</source>
        <translation>Keine Lücke</translation>
    </message>
    <message>
        <source>Loading the saved game</source>
        <translation>Das gespeicherte Spiel wird geladen</translation>
    </message>
    <message>
        <source>No game yet. Press Alt+F, then N, for a new game.</source>
        <translation>Noch kein Spiel. Für ein neues Spiel Alt+D und dann N drücken.</translation>
    </message>
    <message>
        <source>piece %1 on the hub</source>
        <translation>Stein %1 in der Mitte</translation>
    </message>
    <message>
        <source>piece %1 on spot %2</source>
        <translation>Stein %1 auf Feld %2</translation>
    </message>
    <message>
        <source>%1; every piece in place</source>
        <translation>%1; alle Steine an ihrem Platz</translation>
    </message>
    <message>
        <source>%1; out of place: %2</source>
        <translation>%1; nicht an ihrem Platz: %2</translation>
    </message>
    <message>
        <source>Move</source>
        <comment>the action of a spot</comment>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Slides the piece into the blank</source>
        <translation>Schiebt den Stein in die Lücke</translation>
    </message>
</context>
<context>
    <name>BoardKeys</name>
    <message>
        <source>There is no piece %1</source>
        <translation>Es gibt keinen Stein %1</translation>
    </message>
    <message>
        <source>piece %1 cannot move</source>
        <translation>Stein %1 lässt sich nicht bewegen</translation>
    </message>
    <message>
        <source>can move</source>
        <translation>beweglich</translation>
    </message>
</context>
<context>
    <name>BoardOverlay</name>
    <message>
        <source>Piece %1 – Enter to move</source>
        <translation>Stein %1 – Eingabe zum Ziehen</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
</context>
<context>
    <name>DealNumberDialog</name>
    <message>
        <source>New Game by Number</source>
        <translation>Neues Spiel nach Nummer</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Type E, M or H to pick one</source>
        <translation>L, M oder S tippen, um eine zu wählen</translation>
    </message>
    <message>
        <source>Deal number</source>
        <translation>Spielnummer</translation>
    </message>
    <message>
        <source>1 to 999999</source>
        <translation>1 bis 999999</translation>
    </message>
    <message>
        <source>&amp;Difficulty:</source>
        <translation>&amp;Schwierigkeit:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>%1 deal %2</source>
        <translation>Spiel %2 (%1)</translation>
    </message>
</context>
<context>
    <name>MoveCommands</name>
    <message>
        <source>Move piece %1 (%2 to go)</source>
        <translation>Stein %1 ziehen (noch %2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a numbered deal&apos;s name, then the score line</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The game played the solution out.</source>
        <translation>Das Spiel hat die Lösung zu Ende gespielt.</translation>
    </message>
    <message>
        <source>The shortest takes 1.</source>
        <translation>Die kürzeste braucht 1.</translation>
    </message>
    <message numerus="yes">
        <source>The shortest takes %n.</source>
        <translation>
            <numerusform>Die kürzeste braucht %n.</numerusform>
            <numerusform>Die kürzeste braucht %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Solved by the game.</source>
        <translation>Vom Spiel gelöst.</translation>
    </message>
    <message>
        <source>Solved in 1 move.</source>
        <translation>Gelöst in 1 Zug.</translation>
    </message>
    <message numerus="yes">
        <source>Solved in %n moves.</source>
        <translation>
            <numerusform>Gelöst in %n Zug.</numerusform>
            <numerusform>Gelöst in %n Zügen.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hint</source>
        <translation>1 Tipp</translation>
    </message>
    <message numerus="yes">
        <source>%n hints</source>
        <translation>
            <numerusform>%n Tipp</numerusform>
            <numerusform>%n Tipps</numerusform>
        </translation>
    </message>
    <message>
        <source>Solved in 1 move, with %1.</source>
        <translation>Gelöst in 1 Zug, mit %1.</translation>
    </message>
    <message numerus="yes">
        <source>Solved in %n moves, with %1.</source>
        <translation>
            <numerusform>Gelöst in %n Zug, mit %1.</numerusform>
            <numerusform>Gelöst in %n Zügen, mit %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The shortest solution takes 1.</source>
        <translation>Die kürzeste Lösung braucht 1.</translation>
    </message>
    <message numerus="yes">
        <source>The shortest solution takes %n.</source>
        <translation>
            <numerusform>Die kürzeste Lösung braucht %n.</numerusform>
            <numerusform>Die kürzeste Lösung braucht %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>Denke nach…</translation>
    </message>
    <message>
        <source>No hint could be found for this position.</source>
        <translation>Für diese Stellung wurde kein Tipp gefunden.</translation>
    </message>
    <message>
        <source>No solution could be found for this position.</source>
        <translation>Für diese Stellung wurde keine Lösung gefunden.</translation>
    </message>
    <message>
        <source>Getting hints ready…</source>
        <translation>Tipps werden vorbereitet…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ResultsKeeper</name>
    <message>
        <source> (results could not be saved)</source>
        <translation> (Die Ergebnisse konnten nicht gespeichert werden.)</translation>
    </message>
    <message>
        <source> A new best!</source>
        <translation> Neue Bestleistung!</translation>
    </message>
    <message>
        <source> Your best: 1 move.</source>
        <translation> Ihre Bestleistung: 1 Zug.</translation>
    </message>
    <message numerus="yes">
        <source> Your best: %n moves.</source>
        <translation>
            <numerusform> Ihre Bestleistung: %n Zug.</numerusform>
            <numerusform> Ihre Bestleistung: %n Züge.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>frm_brd</name>
    <message>
        <source>Your video display is set to LARGE FONTS. This application requires a setting of Small Fonts. Right click on your desktop, select PROPERTIES,then SETTINGS. Change Fonts from Large to Small, then click on the APPLY button.</source>
        <translation>Ihre Bildschirmanzeige ist auf GROSSE SCHRIFTARTEN eingestellt. Diese Anwendung erfordert die Einstellung „Kleine Schriftarten“. Klicken Sie mit der rechten Maustaste auf den Desktop, wählen Sie EIGENSCHAFTEN und dann EINSTELLUNGEN. Stellen Sie die Schriftarten von „Groß“ auf „Klein“ um und klicken Sie dann auf die Schaltfläche ÜBERNEHMEN.</translation>
    </message>
    <message>
        <source>Tremik Puzzle</source>
        <translation>Tremik Puzzle</translation>
    </message>
    <message>
        <source>%1 dealt</source>
        <translation>%1 gestartet</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>New &amp;Random Game</source>
        <translation>Neues &amp;Zufallsspiel</translation>
    </message>
    <message>
        <source>&amp;Easy</source>
        <translation>&amp;Leicht</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;Hard</source>
        <translation>&amp;Schwer</translation>
    </message>
    <message>
        <source>New Game by N&amp;umber…</source>
        <translation>Neues Spiel nach N&amp;ummer…</translation>
    </message>
    <message>
        <source>&amp;Save Current Game</source>
        <translation>Spiel &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Load Saved Game</source>
        <translation>Gespeichertes Spiel &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Best Results…</source>
        <translation>&amp;Bestenliste…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Zug</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Res&amp;tart</source>
        <translation>Von &amp;vorn beginnen</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>&amp;Solve</source>
        <translation>&amp;Lösen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <source>&amp;Animate Moves</source>
        <translation>Züge &amp;animieren</translation>
    </message>
    <message>
        <source>Show Move &amp;Count</source>
        <translation>&amp;Zugzähler anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Distance to Solved</source>
        <translation>&amp;Verbleibende Züge anzeigen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Rules</source>
        <translation>&amp;Regeln</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber…</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>Denke nach…</translation>
    </message>
    <message>
        <source>Solving – press any key to stop</source>
        <translation>Lösen – zum Anhalten eine beliebige Taste drücken</translation>
    </message>
    <message>
        <source>Moves: %1</source>
        <translation>Züge: %1</translation>
    </message>
    <message>
        <source>par %1</source>
        <translation>Par %1</translation>
    </message>
    <message>
        <source>%1 to go</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>… to go</source>
        <translation>noch …</translation>
    </message>
    <message>
        <source>1 move made</source>
        <translation>1 Zug gespielt</translation>
    </message>
    <message numerus="yes">
        <source>%n moves made</source>
        <translation>
            <numerusform>%n Zug gespielt</numerusform>
            <numerusform>%n Züge gespielt</numerusform>
        </translation>
    </message>
    <message>
        <source>; the shortest solution takes %1</source>
        <translation>; die kürzeste Lösung braucht %1</translation>
    </message>
    <message>
        <source>; %1 to go</source>
        <translation>; noch %1</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 an</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1 aus</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Animate Moves</source>
        <translation>Züge animieren</translation>
    </message>
    <message>
        <source>Show Move Count</source>
        <translation>Zugzähler anzeigen</translation>
    </message>
    <message>
        <source>Show Distance to Solved</source>
        <translation>Verbleibende Züge anzeigen</translation>
    </message>
    <message>
        <source>Restarted: back to the start of this game</source>
        <translation>Von vorn: zurück zum Anfang dieses Spiels</translation>
    </message>
    <message>
        <source>Your game has been saved</source>
        <translation>Ihr Spiel wurde gespeichert</translation>
    </message>
    <message>
        <source>Your game could not be saved</source>
        <translation>Ihr Spiel konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>There are no saved games</source>
        <translation>Es gibt keine gespeicherten Spiele</translation>
    </message>
    <message>
        <source>The saved game is damaged and cannot be loaded</source>
        <translation>Das gespeicherte Spiel ist beschädigt und kann nicht geladen werden</translation>
    </message>
    <message>
        <source>The saved game could not be read</source>
        <translation>Das gespeicherte Spiel konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Board Si&amp;ze</source>
        <translation>Spielbrett&amp;größe</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Large</source>
        <translation>&amp;Groß</translation>
    </message>
    <message>
        <source>&amp;Huge</source>
        <translation>&amp;Riesig</translation>
    </message>
    <message>
        <source>Board size %1</source>
        <translation>Spielbrettgröße %1</translation>
    </message>
</context>
<context>
    <name>frm_help</name>
    <message>
        <source>oops, unable to link you there</source>
        <translation>Hoppla, diese Seite lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Tremik Puzzle - Help</source>
        <translation>Tremik Puzzle – Hilfe</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The Halvek emblem</source>
        <translation>Das Halvek-Emblem</translation>
    </message>
    <message>
        <source>The Halvek logo</source>
        <translation>Das Halvek-Logo</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site</source>
        <translation>Öffnet die Website des Herstellers</translation>
    </message>
</context>
<context>
    <name>frm_win</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You have solved the Tremik Puzzle.</source>
        <translation>Das Tremik Puzzle ist gelöst.</translation>
    </message>
    <message>
        <source>Well Done!</source>
        <translation>Gut gemacht!</translation>
    </message>
</context>
</TS>
