<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Announcer</name>
    <message>
        <source>piece %1 moved to the hub</source>
        <translation>pièce %1 déplacée au centre</translation>
    </message>
    <message>
        <source>piece %1 moved to spot %2</source>
        <translation>pièce %1 déplacée sur la case %2</translation>
    </message>
    <message>
        <source>Undo: piece %1 back to the hub</source>
        <translation>Coup annulé&#x202f;: pièce %1 ramenée au centre</translation>
    </message>
    <message>
        <source>Undo: piece %1 back to spot %2</source>
        <translation>Coup annulé&#x202f;: pièce %1 ramenée sur la case %2</translation>
    </message>
    <message>
        <source>Redo: piece %1 to the hub</source>
        <translation>Coup rétabli&#x202f;: pièce %1 au centre</translation>
    </message>
    <message>
        <source>Redo: piece %1 to spot %2</source>
        <translation>Coup rétabli&#x202f;: pièce %1 sur la case %2</translation>
    </message>
    <message numerus="yes">
        <source>%n moves played, %1 to go</source>
        <translation>
            <numerusform>%n coup joué, encore %1</numerusform>
            <numerusform>%n coups joués, encore %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Solving: 1 move. Press any key to stop</source>
        <translation>Résolution&#x202f;: 1 coup. Appuyez sur une touche pour arrêter</translation>
    </message>
    <message numerus="yes">
        <source>Solving: %n moves. Press any key to stop</source>
        <translation>
            <numerusform>Résolution&#x202f;: %n coup. Appuyez sur une touche pour arrêter</numerusform>
            <numerusform>Résolution&#x202f;: %n coups. Appuyez sur une touche pour arrêter</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved game loaded. %1</source>
        <translation>Partie enregistrée chargée. %1</translation>
    </message>
</context>
<context>
    <name>BestResultsWindow</name>
    <message>
        <source>%1, 1 hint</source>
        <translation>%1, 1 indice</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n hints</source>
        <translation>
            <numerusform>%1, %n indice</numerusform>
            <numerusform>%1, %n indices</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Best Results</source>
        <translation>Meilleurs résultats</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Gagnées</translation>
    </message>
    <message>
        <source>Best (moves / par, hints)</source>
        <translation>Meilleure (coups / par, indices)</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>Best results</source>
        <translation>Meilleurs résultats</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Easy deals</source>
        <translation>Parties faciles</translation>
    </message>
    <message>
        <source>Medium deals</source>
        <translation>Parties moyennes</translation>
    </message>
    <message>
        <source>Hard deals</source>
        <translation>Parties difficiles</translation>
    </message>
    <message>
        <source>Loaded games</source>
        <translation>Parties chargées</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>Hub</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Spot %1</source>
        <translation>Case %1</translation>
    </message>
    <message>
        <source>%1: blank</source>
        <translation>%1&#x202f;: vide</translation>
    </message>
    <message>
        <source>%1: piece %2</source>
        <translation>%1&#x202f;: pièce %2</translation>
    </message>
    <message>
        <source>Blank on the hub</source>
        <translation>Case vide au centre</translation>
    </message>
    <message>
        <source>Blank on spot %1</source>
        <translation>Case %1 vide</translation>
    </message>
    <message>
        <source>No blank</source>
        <translation>Aucune case vide</translation>
    </message>
    <message>
        <source>Loading the saved game</source>
        <translation>Chargement de la partie enregistrée</translation>
    </message>
    <message>
        <source>No game yet. Press Alt+F, then N, for a new game.</source>
        <translation>Pas encore de partie. Appuyez sur Alt+F, puis sur N, pour une nouvelle partie.</translation>
    </message>
    <message>
        <source>piece %1 on the hub</source>
        <translation>pièce %1 au centre</translation>
    </message>
    <message>
        <source>piece %1 on spot %2</source>
        <translation>pièce %1 sur la case %2</translation>
    </message>
    <message>
        <source>%1; every piece in place</source>
        <translation>%1&#x202f;; toutes les pièces sont en place</translation>
    </message>
    <message>
        <source>%1; out of place: %2</source>
        <translation>%1&#x202f;; pièces mal placées&#x202f;: %2</translation>
    </message>
    <message>
        <source>Move</source>
        <comment>the action of a spot</comment>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Slides the piece into the blank</source>
        <translation>Fait glisser la pièce dans la case vide</translation>
    </message>
</context>
<context>
    <name>BoardKeys</name>
    <message>
        <source>There is no piece %1</source>
        <translation>Il n’y a pas de pièce %1</translation>
    </message>
    <message>
        <source>piece %1 cannot move</source>
        <translation>la pièce %1 ne peut pas bouger</translation>
    </message>
    <message>
        <source>can move</source>
        <translation>peut bouger</translation>
    </message>
</context>
<context>
    <name>BoardOverlay</name>
    <message>
        <source>Piece %1 – Enter to move</source>
        <translation>Pièce %1 – Entrée pour déplacer</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
</context>
<context>
    <name>DealNumberDialog</name>
    <message>
        <source>New Game by Number</source>
        <translation>Nouvelle partie par numéro</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Difficulté</translation>
    </message>
    <message>
        <source>Type E, M or H to pick one</source>
        <translation>Tapez F, M ou D pour choisir</translation>
    </message>
    <message>
        <source>Deal number</source>
        <translation>Numéro de partie</translation>
    </message>
    <message>
        <source>1 to 999999</source>
        <translation>1 à 999999</translation>
    </message>
    <message>
        <source>&amp;Difficulty:</source>
        <translation>&amp;Difficulté&#x202f;:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Numéro&#x202f;:</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Easy</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>%1 deal %2</source>
        <translation>Partie %2 (%1)</translation>
    </message>
</context>
<context>
    <name>MoveCommands</name>
    <message>
        <source>Move piece %1 (%2 to go)</source>
        <translation>Déplacez la pièce %1 (encore %2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a numbered deal&apos;s name, then the score line</comment>
        <translation>%1&#x202f;: %2</translation>
    </message>
    <message>
        <source>The game played the solution out.</source>
        <translation>Le jeu a joué la solution jusqu’au bout.</translation>
    </message>
    <message>
        <source>The shortest takes 1.</source>
        <translation>La plus courte en compte 1.</translation>
    </message>
    <message numerus="yes">
        <source>The shortest takes %n.</source>
        <translation>
            <numerusform>La plus courte en compte %n.</numerusform>
            <numerusform>La plus courte en compte %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Solved by the game.</source>
        <translation>Résolu par le jeu.</translation>
    </message>
    <message>
        <source>Solved in 1 move.</source>
        <translation>Résolu en 1 coup.</translation>
    </message>
    <message numerus="yes">
        <source>Solved in %n moves.</source>
        <translation>
            <numerusform>Résolu en %n coup.</numerusform>
            <numerusform>Résolu en %n coups.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hint</source>
        <translation>1 indice</translation>
    </message>
    <message numerus="yes">
        <source>%n hints</source>
        <translation>
            <numerusform>%n indice</numerusform>
            <numerusform>%n indices</numerusform>
        </translation>
    </message>
    <message>
        <source>Solved in 1 move, with %1.</source>
        <translation>Résolu en 1 coup, avec %1.</translation>
    </message>
    <message numerus="yes">
        <source>Solved in %n moves, with %1.</source>
        <translation>
            <numerusform>Résolu en %n coup, avec %1.</numerusform>
            <numerusform>Résolu en %n coups, avec %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The shortest solution takes 1.</source>
        <translation>La solution la plus courte en compte 1.</translation>
    </message>
    <message numerus="yes">
        <source>The shortest solution takes %n.</source>
        <translation>
            <numerusform>La solution la plus courte en compte %n.</numerusform>
            <numerusform>La solution la plus courte en compte %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>Réflexion…</translation>
    </message>
    <message>
        <source>No hint could be found for this position.</source>
        <translation>Aucun indice n’a été trouvé pour cette position.</translation>
    </message>
    <message>
        <source>No solution could be found for this position.</source>
        <translation>Aucune solution n’a été trouvée pour cette position.</translation>
    </message>
    <message>
        <source>Getting hints ready…</source>
        <translation>Préparation des indices…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ResultsKeeper</name>
    <message>
        <source> (results could not be saved)</source>
        <translation> (Les résultats n’ont pas pu être enregistrés.)</translation>
    </message>
    <message>
        <source> A new best!</source>
        <translation> Nouveau record&#x202f;!</translation>
    </message>
    <message>
        <source> Your best: 1 move.</source>
        <translation> Votre record&#x202f;: 1 coup.</translation>
    </message>
    <message numerus="yes">
        <source> Your best: %n moves.</source>
        <translation>
            <numerusform> Votre record&#x202f;: %n coup.</numerusform>
            <numerusform> Votre record&#x202f;: %n coups.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>frm_brd</name>
    <message>
        <source>Your video display is set to LARGE FONTS. This application requires a setting of Small Fonts. Right click on your desktop, select PROPERTIES,then SETTINGS. Change Fonts from Large to Small, then click on the APPLY button.</source>
        <translation>Votre affichage est réglé sur GRANDES POLICES. Cette application exige le réglage «&#x202f;Petites polices&#x202f;». Cliquez avec le bouton droit sur le bureau, choisissez PROPRIÉTÉS, puis PARAMÈTRES. Passez les polices de «&#x202f;Grandes&#x202f;» à «&#x202f;Petites&#x202f;», puis cliquez sur le bouton APPLIQUER.</translation>
    </message>
    <message>
        <source>Tremik Puzzle</source>
        <translation>Tremik Puzzle</translation>
    </message>
    <message>
        <source>%1 dealt</source>
        <translation>%1 lancée</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>New &amp;Random Game</source>
        <translation>Nouvelle partie &amp;aléatoire</translation>
    </message>
    <message>
        <source>&amp;Easy</source>
        <translation>&amp;Facile</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Moyen</translation>
    </message>
    <message>
        <source>&amp;Hard</source>
        <translation>&amp;Difficile</translation>
    </message>
    <message>
        <source>New Game by N&amp;umber…</source>
        <translation>Nouvelle partie par n&amp;uméro…</translation>
    </message>
    <message>
        <source>&amp;Save Current Game</source>
        <translation>&amp;Enregistrer la partie</translation>
    </message>
    <message>
        <source>&amp;Load Saved Game</source>
        <translation>&amp;Charger la partie enregistrée</translation>
    </message>
    <message>
        <source>&amp;Best Results…</source>
        <translation>&amp;Meilleurs résultats…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Coups</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Res&amp;tart</source>
        <translation>Re&amp;commencer</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Indice</translation>
    </message>
    <message>
        <source>&amp;Solve</source>
        <translation>Ré&amp;soudre</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <source>&amp;Animate Moves</source>
        <translation>&amp;Animer les coups</translation>
    </message>
    <message>
        <source>Show Move &amp;Count</source>
        <translation>Afficher le &amp;nombre de coups</translation>
    </message>
    <message>
        <source>Show &amp;Distance to Solved</source>
        <translation>Afficher les coups &amp;restants</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Rules</source>
        <translation>&amp;Règles</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos…</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>Réflexion…</translation>
    </message>
    <message>
        <source>Solving – press any key to stop</source>
        <translation>Résolution – appuyez sur une touche pour arrêter</translation>
    </message>
    <message>
        <source>Moves: %1</source>
        <translation>Coups&#x202f;: %1</translation>
    </message>
    <message>
        <source>par %1</source>
        <translation>par %1</translation>
    </message>
    <message>
        <source>%1 to go</source>
        <translation>encore %1</translation>
    </message>
    <message>
        <source>… to go</source>
        <translation>encore …</translation>
    </message>
    <message>
        <source>1 move made</source>
        <translation>1 coup joué</translation>
    </message>
    <message numerus="yes">
        <source>%n moves made</source>
        <translation>
            <numerusform>%n coup joué</numerusform>
            <numerusform>%n coups joués</numerusform>
        </translation>
    </message>
    <message>
        <source>; the shortest solution takes %1</source>
        <translation>&#x202f;; la solution la plus courte en compte %1</translation>
    </message>
    <message>
        <source>; %1 to go</source>
        <translation>&#x202f;; encore %1</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1&#x202f;: activé</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1&#x202f;: désactivé</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Animate Moves</source>
        <translation>Animer les coups</translation>
    </message>
    <message>
        <source>Show Move Count</source>
        <translation>Afficher le nombre de coups</translation>
    </message>
    <message>
        <source>Show Distance to Solved</source>
        <translation>Afficher les coups restants</translation>
    </message>
    <message>
        <source>Restarted: back to the start of this game</source>
        <translation>Recommencée&#x202f;: retour au début de la partie</translation>
    </message>
    <message>
        <source>Your game has been saved</source>
        <translation>Votre partie a été enregistrée</translation>
    </message>
    <message>
        <source>Your game could not be saved</source>
        <translation>Votre partie n’a pas pu être enregistrée</translation>
    </message>
    <message>
        <source>There are no saved games</source>
        <translation>Il n’y a aucune partie enregistrée</translation>
    </message>
    <message>
        <source>The saved game is damaged and cannot be loaded</source>
        <translation>La partie enregistrée est endommagée et ne peut pas être chargée</translation>
    </message>
    <message>
        <source>The saved game could not be read</source>
        <translation>La partie enregistrée n’a pas pu être lue</translation>
    </message>
    <message>
        <source>Board Si&amp;ze</source>
        <translation>&amp;Taille du plateau</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normale</translation>
    </message>
    <message>
        <source>&amp;Large</source>
        <translation>&amp;Grande</translation>
    </message>
    <message>
        <source>&amp;Huge</source>
        <translation>&amp;Très grande</translation>
    </message>
    <message>
        <source>Board size %1</source>
        <translation>Taille du plateau : %1</translation>
    </message>
</context>
<context>
    <name>frm_help</name>
    <message>
        <source>oops, unable to link you there</source>
        <translation>oups, impossible d’ouvrir ce lien</translation>
    </message>
    <message>
        <source>Tremik Puzzle - Help</source>
        <translation>Tremik Puzzle – Aide</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The Halvek emblem</source>
        <translation>L’emblème de Halvek</translation>
    </message>
    <message>
        <source>The Halvek logo</source>
        <translation>Le logo de Halvek</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site</source>
        <translation>Ouvre le site web de l’éditeur</translation>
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
        <translation>Vous avez résolu le Tremik Puzzle.</translation>
    </message>
    <message>
        <source>Well Done!</source>
        <translation>Bravo&#x202f;!</translation>
    </message>
</context>
</TS>
