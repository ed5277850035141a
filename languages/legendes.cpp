// The caption tables of the six languages and the one routine that applies them.
#include "languages/legendes.h"

#include <iterator>

#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"

namespace {

// The state captions of the set-up panels, in the order of Etat. Within one panel all twelve texts
// differ, so a caption names at most one state.
constexpr Textes textes_etats[] = {
    {"Blancs:Haut->Bas", "White:Up->Down", "Wit:Boven->Beneden", "Br.:Acima->Embaixo", "Bl.:Arriba->Abajo",
     "Bianco:Su->Giù"},
    {"Blancs:Bas->Haut", "White:Down->Up", "Wit:Beneden->Boven", "Br.:Embaixo->Acima", "Bl.:Abajo->Arriba",
     "Bianco:Giù->Su"},
    {"Joueur joue", "Player's turn", "Speler aan zet", "Jogador joga", "Jugador juegue", "Tocca al giocatore"},
    {"Ordinateur joue", "Computer's turn", "Computer aan zet", "Computador joga", "Ordenador juegue",
     "Tocca al calcolatore"},
    {"Ordinateur noir", "Computer black", "Computer zwart", "Computador pretas", "Ordenador negras",
     "Calcolatore nero"},
    {"Ordinateur blanc", "Computer white", "Computer wit", "Computador brancas", "Ordenador blancas",
     "Calcolatore blanco"},
};

using S = LigneLegende;
using F = Fiche;

// Rows of the main window, of each editor and of the analysis window; state rows; the caption.
#define P(cible, ...) {S::legende, F::principale, cible, Etat{}, {__VA_ARGS__}}
// EB rows are looked up in Form2 and EN rows in Form3, so one component name may stand in both:
// BitBtn2 has a row for each editor. The six texts are picked by position and must follow the
// column order given below. Etat{} only fills the slot, since etat_nomme is read here for state
// rows alone.
#define EB(cible, ...) {S::legende, F::editeur_blancs, cible, Etat{}, {__VA_ARGS__}}
#define EN(cible, ...) {S::legende, F::editeur_noirs, cible, Etat{}, {__VA_ARGS__}}
// The analysis window shares names with the editors: BitBtn1 is "Next" here and "Save" in an
// editor. A row under the wrong macro would therefore put its text on another window's button
// instead of being skipped.
#define AN(cible, ...) {S::legende, F::analyse, cible, Etat{}, {__VA_ARGS__}}
// nom is placed behind Etat::, so a row gives the bare enumerator. The texts stay empty because
// textes_etats holds them. A panel needs one ETAT row for each state it can show, as Couleurjoue
// has for joueur_joue and ordinateur_joue: with one of them left out, the panel would keep its old
// language while in that state.
#define ETAT(cible, nom) {S::etat, F::principale, cible, Etat::nom, {}}
// The window is fixed to the main one, so a second title row would overwrite the first rather than
// name another window.
#define TITRE(...) {S::titre, F::principale, nullptr, Etat{}, {__VA_ARGS__}}

// Columns: French, English, Dutch, Portuguese, Spanish, Italian.
constexpr LigneLegende lignes[] = {
    P("Fichier1", "Fichier", "File", "Bestand", "Arquivo", "Archivo", "File"),
    P("Nouveau2", "Nouveau", "New game", "Nieuwe partij", "Nova partida", "Nueva partida", "Nuova partita"),
    P("Humaincontrehumain1", "Humain contre humain", "Human against human", "Mens tegen mens",
      "Humano contra humano", "Humano contra humano", "Umano contro umano"),
    P("Ordinateurcontreordinateur1", "Ordinateur contre ordinateur", "Computer against computer",
      "Computer tegen computer", "Computador contra computador", "Ordenador contra ordenador",
      "Calcolatore contro calcolatore"),
    P("Sauver1", "Sauver", "Save", "Opslaan", "Salvar", "Guardar", "Salva"),
    P("Imprimer1", "Imprimer", "Print", "Afdrukken", "Imprimir", "Imprimir", "Stampa"),
    P("Ouvrir1", "Ouvrir", "Open", "Openen", "Abrir", "Abrir", "Apri"),
    P("Problmes1", "Leçons, exercices et problèmes", "Lessons, exercises and problems",
      "Lessen, oefeningen en problemen", "Lições, exercícios e problemas", "Lecciones, ejercicios y problemas",
      "Lezioni, esercizi e problemi"),
    P("Installeruneposition1", "Installer une position", "Set up a position", "Stelling opzetten",
      "Montar uma posição", "Plantear una posición", "Imposta una posizione"),
    P("Crerunfichiertexte1", "Créer un fichier texte", "Create a text file", "Tekstbestand maken",
      "Criar um arquivo de texto", "Crear un archivo de texto", "Crea un file di testo"),
    P("Ouvrirunfichiertexte1", "Ouvrir un fichier texte", "Open a text file", "Tekstbestand openen",
      "Abrir um arquivo de texto", "Abrir un archivo de texto", "Apri un file di testo"),
    P("Editerlimagefichierbmp1", "Editer l'image (format Bitmap)", "Export the picture (Bitmap format)",
      "Afbeelding exporteren (Bitmap-formaat)", "Exportar a imagem (formato Bitmap)",
      "Exportar la imagen (formato Bitmap)", "Esporta l'immagine (formato Bitmap)"),
    P("Quitter1", "Quitter", "Exit", "Afsluiten", "Sair", "Salir", "Esci"),
    P("Edition1", "Edition", "Edit", "Bewerken", "Editar", "Edicion", "Modifica"),
    P("Reprendrecoups1", "Reprendre coups", "Back one move", "Zet terug", "Voltar um lance", "Retroceder jugada",
      "Mossa indietro"),
    P("Avancercoups1", "Avancer coups", "Forward one move", "Zet vooruit", "Avançar um lance", "Avanzar jugada",
      "Mossa avanti"),
    P("Reveniraudbut1", "Revenir au début", "Go to the start", "Naar het begin", "Voltar ao início",
      "Volver al principio", "Torna all'inizio"),
    P("Allerlafin1", "Aller à la fin", "Go to the end", "Naar het einde", "Ir para o fim", "Ir al final",
      "Vai alla fine"),
    P("Affichage1", "Affichage", "Board", "Bord", "Tabuleiro", "Tableros", "Damiera"),
    P("Damier2D1", "Damier 2D", "2D board", "2D-bord", "Tabuleiro 2D", "Tablero 2D", "Damiera 2D"),
    P("Damier3D1", "Classique", "Classic", "Classic", "Clássico", "Clásico", "Classico"),
    P("Damier3D2", "Nuit", "Night", "Night", "Noite", "Noche", "Notte"),
    P("Damier3D3", "Luxe", "DeLuxe", "DeLuxe", "Luxo", "Lujo", "DeLuxe"),
    P("Damier3D7", "Grand luxe", "DeLuxe++", "DeLuxe++", "Luxo++", "Gran lujo", "DeLuxe++"),
    P("Damier3D9", "Nature morte à la règle du jeu", "Still life with the rule book", "Stilleven met spelregels",
      "Natureza-morta com as regras", "Bodegón con el reglamento", "Natura morta con il regolamento"),
    P("Inverserdamier1", "Inverser damier", "Flip the board", "Bord omdraaien", "Inverter o tabuleiro",
      "Girar el tablero", "Capovolgi la damiera"),
    P("Joueurs1", "Joueurs", "Players", "Spelers", "Jogadores", "Jugadores", "Giocatori"),
    P("Match21", "Nouveau joueur", "New player", "Nieuwe speler", "Novo jogador", "Nuevo jugador",
      "Nuovo giocatore"),
    P("Effacerunjoueur1", "Effacer un joueur", "Delete a player", "Speler verwijderen", "Apagar um jogador",
      "Borrar un jugador", "Elimina un giocatore"),
    P("Inverserlesjoueurs1", "Inverser les joueurs", "Swap the players", "Spelers wisselen", "Trocar os jogadores",
      "Intercambiar los jugadores", "Scambia i giocatori"),
    P("Niveau1", "Niveau", "Level", "Niveau", "Nível", "Niveles", "Livello"),
    P("N150coupsen3mn1", "1: 30 coups en 3 mn", "1: 30 moves in 3 min", "1: 30 zetten in 3 min",
      "1: 30 lances em 3 min", "1: 30 jugadas en 3 min", "1: 30 mosse in 3 min"),
    P("N250coupsen5mn1", "2: 30 coups en 5 mn", "2: 30 moves in 5 min", "2: 30 zetten in 5 min",
      "2: 30 lances em 5 min", "2: 30 jugadas en 5 min", "2: 30 mosse in 5 min"),
    P("N350coupsen10mn1", "3: 30 coups en 10 mn", "3: 30 moves in 10 min", "3: 30 zetten in 10 min",
      "3: 30 lances em 10 min", "3: 30 jugadas en 10 min", "3: 30 mosse in 10 min"),
    P("N450coupsen30mn1", "4: 30 coups en 30 mn", "4: 30 moves in 30 min", "4: 30 zetten in 30 min",
      "4: 30 lances em 30 min", "4: 30 jugadas en 30 min", "4: 30 mosse in 30 min"),
    P("N550coupsen1h1", "5: 30 coups en 1 h", "5: 30 moves in 1 h", "5: 30 zetten in 1 uur", "5: 30 lances em 1 h",
      "5: 30 jugadas en 1 h", "5: 30 mosse in 1 ora"),
    P("N650coupsen2h1", "6: 30 coups en 2 h", "6: 30 moves in 2 h", "6: 30 zetten in 2 uur", "6: 30 lances em 2 h",
      "6: 30 jugadas en 2 h", "6: 30 mosse in 2 ore"),
    P("N50coupsen", "30 coups en :", "30 moves in:", "30 zetten in:", "30 lances em:", "30 jugadas en:",
      "30 mosse in:"),
    P("N7longlong1", "7: long, long", "7: very long", "7: zeer lang", "7: muito longo", "7: muy largo",
      "7: lunghissimo"),
    P("N8Autre1", "Autre", "Other", "Anders", "Outro", "Otro", "Altro"),
    P("XSpecial1", "Spécial", "Special", "Special", "Special", "Especiales", "Speciale"),
    P("Dbutant1", "0 : Néophyte", "0: Novice", "0: Nieuweling", "0: Novato", "0: Novato", "0: Novizio"),
    P("Niveau01", "1 : Débutant", "1: Beginner", "1: Beginner", "1: Iniciante", "1: Principiante",
      "1: Principiante"),
    P("Niveau02", "2 : Amateur", "2: Amateur", "2: Amateur", "2: Amador", "2: Aficionado", "2: Dilettante"),
    P("Niveau03", "3 : Promotion", "3: Club player", "3: Clubspeler", "3: Jogador de clube", "3: Jugador de club",
      "3: Giocatore di circolo"),
    P("Niveau04", "4 : Honneur", "4: Expert", "4: Expert", "4: Especialista", "4: Experto", "4: Esperto"),
    P("Niveau05", "5 : Excellence", "5: Candidate master", "5: Kandidaat-meester", "5: Candidato a mestre",
      "5: Candidato a maestro", "5: Candidato maestro"),
    P("Niveau06", "6 : Maître", "6: Master", "6: Meester", "6: Mestre", "6: Maestro", "6: Maestro"),
    P("Niveau07", "7 : Grand Maître", "7: Grandmaster", "7: Grootmeester", "7: Grande mestre", "7: Gran maestro",
      "7: Gran maestro"),
    P("Niveau081", "8 : Grand Maître International", "8: International grandmaster",
      "8: Internationaal grootmeester", "8: Grande mestre internacional", "8: Gran maestro internacional",
      "8: Gran maestro internazionale"),
    P("Ouvertures1", "Paramétrage", "Parameters", "Parameters", "Parâmetros", "Parámetros", "Parametrizzazioni"),
    P("Bibliothquesactives1", "Bibliothèques actives", "Use the opening books", "Openingsboeken gebruiken",
      "Usar as bibliotecas de aberturas", "Usar las bibliotecas de aperturas", "Usa le biblioteche di aperture"),
    P("Changerbibliothqueouvertures1", "Changer bibliothèque ouverture", "Change the opening book",
      "Ander openingsboek kiezen", "Trocar a biblioteca de aberturas", "Cambiar la biblioteca de aperturas",
      "Cambia la biblioteca di aperture"),
    P("Analyse2", "Analyse", "Analysis", "Analyse", "Análise", "Analisis", "Analisi"),
    P("Dbuteruneanalyse1", "Débuter une analyse", "Start an analysis", "Analyse starten", "Iniciar uma análise",
      "Iniciar un análisis", "Avvia un'analisi"),
    P("Arrtercettephase1", "Arrêter cette phase", "Stop this phase", "Deze fase stoppen", "Parar esta fase",
      "Detener esta fase", "Interrompi questa fase"),
    P("Terminerlanalyse1", "Terminer l'analyse", "End the analysis", "Analyse beëindigen", "Terminar a análise",
      "Terminar el análisis", "Termina l'analisi"),
    P("Options1", "Options", "Options", "Opties", "Opções", "Opciones", "Opzioni"),
    P("Numroterlescase1", "Numéroter les cases", "Number the squares", "Velden nummeren", "Numerar as casas",
      "Numerar las casillas", "Numera le case"),
    P("Pause1", "Arrêt du calcul", "Stop thinking", "Stop met rekenen", "Parar o cálculo", "Detener el cálculo",
      "Ferma il calcolo"),
    P("Horlogeszro1", "Horloges à zéro", "Reset the clocks", "Klokken op nul zetten", "Zerar os relógios",
      "Poner los relojes a cero", "Azzera gli orologi"),
    P("Rflexionsurtempsadverse1", "Réflexion sur temps adverse", "Think on the opponent's time",
      "Rekenen in de tijd van de tegenstander", "Calcular no tempo do adversário",
      "Calcular en el tiempo del rival", "Calcola sul tempo dell'avversario"),
    P("Arretrflexionparclicsouris1", "Arrêt réflexion par clic souris", "Mouse click stops thinking",
      "Muisklik stopt het rekenen", "Parar o cálculo com um clique", "Un clic detiene el cálculo",
      "Un clic ferma il calcolo"),
    P("Indicationdesmouvements1", "Indication des mouvements", "Show the moves", "Zetten aanwijzen",
      "Indicar os lances", "Indicar las jugadas", "Indica le mosse"),
    P("Dcomposerlesprises1", "Décomposer les prises", "Show captures step by step", "Slagen stap voor stap tonen",
      "Mostrar as capturas passo a passo", "Mostrar las capturas paso a paso", "Mostra le prese passo per passo"),
    P("Jeuenaveugle1", "Jeu en aveugle", "Blind play", "Blind spelen", "Jogo às cegas", "Juego a ciegas",
      "Gioco alla cieca"),
    P("Aide1", "Aide", "Help", "Help", "Ajuda", "Ayuda", "Aiuto"),
    P("Guide1", "Documentation", "Documentation", "Documentatie", "Documentação", "Documentación",
      "Documentazione"),
    P("Apropos1", "A propos", "About", "Over Tavelin", "Sobre", "Acerca de", "Informazioni"),
    P("Abandon1", "Abandonner", "Resign", "Opgeven", "Abandonar", "Abandonar", "Abbandona"),
    P("Abandon2", "Abandonner", "Resign", "Opgeven", "Abandonar", "Abandonar", "Abbandona"),
    P("Panel11", "Entraînement", "Training", "Training", "Treino", "Entrenamiento", "Allenamento"),
    P("Entrainement", "Entrainement", "Training", "Training", "Treino", "Entrenamiento", "Allenamento"),
    P("Humain", "Humain contre humain", "Human against human", "Mens tegen mens", "Humano contra humano",
      "Humano contra humano", "Umano contro umano"),
    P("Liste", "Coups joués", "Moves played", "Gespeelde zetten", "Lances jogados", "Jugadas", "Mosse giocate"),
    P("Calcul", "Calcul", "Thinking", "Berekening", "Cálculo", "Cálculo", "Calcolo"),
    P("Probleme0", "Probleme", "Position", "Stelling", "Posição", "Posición", "Posizione"),
    P("vider1", "Vider le damier", "Clear the board", "Bord leegmaken", "Esvaziar o tabuleiro",
      "Vaciar el tablero", "Svuota la damiera"),
    P("remplir1", "Remplir le damier", "Starting position", "Beginstelling", "Posição inicial", "Posición inicial",
      "Posizione iniziale"),
    ETAT("Bas_Haut", haut_bas),
    ETAT("Bas_Haut", bas_haut),
    ETAT("Couleurjoue", joueur_joue),
    ETAT("Couleurjoue", ordinateur_joue),
    ETAT("Couleurordi", ordinateur_noir),
    ETAT("Couleurordi", ordinateur_blanc),
    P("Joue", "Arrêter le calcul", "Stop thinking", "Stop met rekenen", "Parar o cálculo", "Detener el cálculo",
      "Ferma il calcolo"),
    TITRE("Tavelin 3D, le jeu", "Tavelin 3D, the game", "Tavelin 3D, the game", "Tavelin 3D, o jogo",
          "Tavelin 3D, el juego", "Tavelin 3D, il gioco"),
    P("Label13", "Tavelin propose le match nul", "Tavelin offers a draw", "Tavelin biedt remise aan",
      "Tavelin propõe empate", "Tavelin propone tablas", "Tavelin propone la patta"),
    P("Choixcouleur1", "Couleur de Tavelin", "Tavelin's colour", "Kleur van Tavelin", "Cor do Tavelin",
      "Color de Tavelin", "Colore di Tavelin"),
    P("RadioGroup2", "Couleur de Tavelin", "Tavelin's colour", "Kleur van Tavelin", "Cor do Tavelin",
      "Color de Tavelin", "Colore di Tavelin"),
    P("Label77", "", "", "", "", "", ""),
    P("RamenerTav", "Ramener Tavelin à 2050", "Reset Tavelin to 2050", "Tavelin terug naar 2050",
      "Voltar Tavelin a 2050", "Restablecer Tavelin a 2050", "Riporta Tavelin a 2050"),
    P("Ouverturespourlesblancs1", "Ouvertures pour les blancs", "Openings for White", "Openingen voor wit",
      "Aberturas para as brancas", "Aperturas para las blancas", "Aperture per il bianco"),
    P("Ouverturespourlesnoirs1", "Ouvertures pour les noirs", "Openings for Black", "Openingen voor zwart",
      "Aberturas para as pretas", "Aperturas para las negras", "Aperture per il nero"),
    EB("Fiche_Ouvertures", "Ouvertures (Blancs)", "Openings (White)", "Openingen (wit)", "Aberturas (brancas)",
       "Aperturas (blancas)", "Aperture (bianco)"),
    EN("Fiche_Ouvertures", "Ouvertures (Noirs)", "Openings (Black)", "Openingen (zwart)", "Aberturas (pretas)",
       "Aperturas (negras)", "Aperture (nero)"),
    P("Nom_blancs", "Blancs", "White", "Wit", "Brancas", "Blancas", "Bianco"),
    P("Nom_noirs", "Noirs", "Black", "Zwart", "Pretas", "Negras", "Nero"),
    P("Label9", "Images 3D : l'Atelier Tavelin", "3D boards: Atelier Tavelin", "3D-borden: Atelier Tavelin",
      "Imagens 3D: Atelier Tavelin", "Imágenes 3D: Atelier Tavelin", "Damiere 3D: Atelier Tavelin"),
    P("Label14", "Appuyez sur OK pour accepter", "Press OK to accept", "Druk op OK om aan te nemen",
      "Clique em OK para aceitar", "Pulse OK para aceptar", "Premi OK per accettare"),
    P("Label15", "Joueur :", "Player:", "Speler:", "Jogador:", "Jugador:", "Giocatore:"),
    P("Label16", "Joueur blanc :", "White player:", "Speler wit:", "Jogador das brancas:", "Jugador de blancas:",
      "Giocatore bianco:"),
    P("Label17", "Joueur noir :", "Black player:", "Speler zwart:", "Jogador das pretas:", "Jugador de negras:",
      "Giocatore nero:"),
    P("Label18", "Joueur à effacer :", "Player to delete:", "Te verwijderen speler:", "Jogador a apagar:",
      "Jugador a borrar:", "Giocatore da eliminare:"),
    P("Label19", "Nom du joueur :", "Player's name:", "Naam van de speler:", "Nome do jogador:",
      "Nombre del jugador:", "Nome del giocatore:"),
    P("Label7", "Programme : le Studio Tavelin", "Program: Studio Tavelin", "Programma: Studio Tavelin",
      "Programa: Studio Tavelin", "Programa: Studio Tavelin", "Programma: Studio Tavelin"),
    P("Label29", "Prise", "Majority", "Meerslag", "Captura", "Captura", "Presa"),
    P("Label30", "majoritaire", "capture is", "is", "máxima", "máxima", "maggiore"),
    P("Label31", "obligatoire", "compulsory", "verplicht", "obrigatória", "obligatoria", "obbligatoria"),
    P("Bipchaquecoup1", "Sons", "Sounds", "Geluiden", "Sons", "Sonidos", "Suoni"),
    P("Proposernul", "Proposer nul", "Offer a draw", "Remise aanbieden", "Propor empate", "Proponer tablas",
      "Proponi la patta"),
    P("Nulrefus", "Nul refusé", "Draw declined", "Remise geweigerd", "Empate recusado", "Tablas rechazadas",
      "Patta rifiutata"),
    P("Bipchaquecoup2", "Bip à chaque coup", "Beep at every move", "Piep bij elke zet", "Bipe a cada lance",
      "Pitido en cada jugada", "Bip a ogni mossa"),
    P("Commentaires1", "Autres", "Others", "Overige", "Outros", "Otros", "Altri"),
    P("Tavelines_blanc", "Blanc", "White", "Wit", "Brancas", "Blancas", "Bianco"),
    P("Tavelines_noir", "Noir", "Black", "Zwart", "Pretas", "Negras", "Nero"),
    P("Tavelines_blanc1", "Blanc", "White", "Wit", "Brancas", "Blancas", "Bianco"),
    P("Tavelines_noir1", "Noir", "Black", "Zwart", "Pretas", "Negras", "Nero"),
    EB("BitBtn2", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    EN("BitBtn2", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("BitBtn18", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("BitBtn19", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("BitBtn21", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("BitBtn23", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("BitBtn25", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("Annule_nouveau", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("Tailledestablesdetransposition1", "Taille des tables de transposition", "Transposition tables memory size",
      "Geheugen voor transpositie tabel", "Tabela de transposição  tamanho de memória",
      "Tamaño de las tablas de transposicion", "Dimensione delle tavole di trasposizione"),
    P("Button13", "Fin", "End", "Einde", "Fim", "Fin", "Fine"),
    P("Button12", "Editer", "Export", "Exporteren", "Exportar", "Exportar", "Esporta"),
    P("Button11", "Fin analyse", "End the analysis", "Analyse beëindigen", "Terminar a análise",
      "Terminar el análisis", "Termina l'analisi"),
    P("Button10", "Suivant", "Next", "Volgende", "Próximo", "Siguiente", "Avanti"),
    AN("BitBtn4", "Fin analyse", "End the analysis", "Analyse beëindigen", "Terminar a análise",
       "Terminar el análisis", "Termina l'analisi"),
    AN("BitBtn3", "Imprimer analyse", "Print the analysis", "Analyse afdrukken", "Imprimir a análise",
       "Imprimir el análisis", "Stampa l'analisi"),
    AN("BitBtn2", "Editer analyse", "Export the analysis", "Analyse exporteren", "Exportar a análise",
       "Exportar el análisis", "Esporta l'analisi"),
    AN("BitBtn1", "Suivant", "Next", "Volgende", "Próximo", "Siguiente", "Avanti"),
    P("Panel13", "Suivant->", "Next->", "Volgende->", "Próximo->", "Siguiente->", "Avanti->"),
    P("Panel14", "Revoir coup", "Replay the move", "Zet opnieuw zien", "Rever o lance", "Ver otra vez",
      "Rivedi la mossa"),
    P("K1600", "1600 (l'ordinateur vous laisse le double de son temps)",
      "1600 (the computer gives you twice its time)", "1600 (de computer geeft u twee keer zijn tijd)",
      "1600 (o computador lhe dá o dobro do tempo)", "1600 (el ordenador le deja el doble de su tiempo)",
      "1600 (il calcolatore ti lascia il doppio del suo tempo)"),
    P("K1700", "1700 (l'ordinateur vous laisse voir sa réflexion)", "1700 (the computer lets you see its thinking)",
      "1700 (de computer laat u zijn berekening zien)", "1700 (o computador mostra o seu cálculo)",
      "1700 (el ordenador le deja ver su cálculo)", "1700 (il calcolatore ti mostra il suo calcolo)"),
    P("K1800", "1800 (l'ordinateur ne vous fait pas de cadeau)", "1800 (the computer gives nothing away)",
      "1800 (de computer geeft niets cadeau)", "1800 (o computador não facilita nada)",
      "1800 (el ordenador no le regala nada)", "1800 (il calcolatore non ti regala niente)"),
    EB("BitBtn1", "Enregistrer", "Save", "Opslaan", "Salvar", "Guardar", "Salva"),
    EN("BitBtn1", "Enregistrer", "Save", "Opslaan", "Salvar", "Guardar", "Salva"),
    EB("BitBtn3", "Construire et enregistrer", "Build and save", "Opbouwen en opslaan", "Construir e salvar",
       "Construir y guardar", "Costruisci e salva"),
    EN("BitBtn3", "Construire et enregistrer", "Build and save", "Opbouwen en opslaan", "Construir e salvar",
       "Construir y guardar", "Costruisci e salva"),
    P("RadioGroup3", "Capital points", "Starting rating", "Startrating", "Pontuação inicial", "Puntuación inicial",
      "Punteggio iniziale"),
    EB("Valide_Ouverture", "Ajouter", "Add", "Toevoegen", "Adicionar", "Añadir", "Aggiungi"),
    EN("Valide_Ouverture", "Ajouter", "Add", "Toevoegen", "Adicionar", "Añadir", "Aggiungi"),
    EB("Effacer", "Effacer", "Delete", "Verwijderen", "Apagar", "Borrar", "Elimina"),
    EN("Effacer", "Effacer", "Delete", "Verwijderen", "Apagar", "Borrar", "Elimina"),
    P("Changerlesnoms1", "Changer les noms", "Change the names", "Namen wijzigen", "Mudar os nomes",
      "Cambiar los nombres", "Cambia i nomi"),
    P("Cancel_joueurs", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("Changerlesparamtres1", "Modifier les paramètres", "Change parameters", "Verander parameters",
      "Mudar parâmetros", "Modificar los parámetros", "Modifica i parametri"),
    P("Sauverlesparamtres1", "Sauver les paramètres", "Save parameters", "Bewaren parameters", "Salvar parâmetros",
      "Guardar los parámetros", "Salva i parametri"),
    P("Chargerdesparamtres1", "Charger des paramètres", "Load parameters", "Ophalen parameters",
      "Carregar parâmetros", "Cargar parámetros", "Cambia i parametri"),
    P("Patientez", "Patientez", "Please wait", "Even geduld", "Aguarde", "Espere, por favor", "Attendere"),
    P("Button9", "Editer meilleurs coups", "Export the best moves", "Beste zetten exporteren",
      "Exportar melhores lances", "Exportar mejores jugadas", "Esporta mosse migliori"),
    P("Zut", "Zut ! ce n'est pas cela que je voulais jouer.", "Oops! That is not the move I meant.",
      "Oeps! Dat is niet de zet die ik bedoelde.", "Ops! Não era esse o lance que eu queria.",
      "¡Vaya! No era esa la jugada que quería.", "Accidenti! Non era la mossa che volevo."),
    P("Label_parties", "Choisissez la partie à ouvrir :", "Choose the game to open:", "Kies de partij om te openen:",
      "Escolha a partida a abrir:", "Elija la partida que desea abrir:", "Scegli la partita da aprire:"),
    P("ListeCancel", "Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"),
    P("Learn", "Apprendre ?", "Learn?", "Leren?", "Aprender?", "¿Aprender?", "Imparare?"),
    P("Learn_yes", "Oui", "Yes", "Ja", "Sim", "Sí", "Sì"),
    P("Learn_no", "Non", "No", "Nee", "Não", "No", "No"),
    P("Apprentissage1", "Apprentissage", "Auto-learning", "Zelf leren", "Aprendizagem", "Aprendizaje",
      "Apprendimento"),
    P("Lancerunesession1", "Lancer une session", "Start a session", "Sessie starten", "Iniciar uma sessão",
      "Iniciar una sesión", "Avvia una sessione"),
    P("Arrterlasession1", "Arrêter la session", "Stop the session", "Sessie stoppen", "Parar a sessão",
      "Detener la sesión", "Interrompi la sessione"),
    P("Chargerdesleons1", "Charger des leçons", "Load lessons", "Lessen laden", "Carregar lições",
      "Cargar lecciones", "Carica lezioni"),
    P("Rgles1", "Règles", "Rules", "Spelregels", "Regras", "Reglas", "Regole"),
    P("Match1", "Match", "Match", "Wedstrijd", "Competição", "Competición", "Incontro"),
    P("Pause2", "Pause", "Pause", "Pauze", "Pausa", "Pausa", "Pausa"),
};

#undef P
#undef EB
#undef EN
#undef AN
#undef ETAT
#undef TITRE

// Picks the row of a state by its numeric value, without a range check, so textes_etats and Etat
// have to change together: a state inserted in one alone would shift the captions of those behind
// it. ordinateur_noir, the fifth state, is row 4. The reference points into the constant table and
// stays valid for the whole run.
const Textes& textes_de(Etat etat)
{
    return textes_etats[static_cast<int>(etat)];
}

// Puts one row on screen in one language. The row's sorte decides the way: a title goes on the
// window itself, a state row translates a panel only if the panel shows that state, and a plain
// row overwrites the caption whatever it was. langue must already be in range, which
// appliquer_legendes checks once for the whole table.
void appliquer_ligne(const LigneLegende& ligne, int langue)
{
    TForm* fenetre = fenetre_de(ligne.fenetre);
    // A null window pointer skips the row without a message. A window created later therefore
    // keeps the captions it was created with until the table is applied again.
    if (!fenetre)
        return;
    // Has to come before the lookup: a title row carries a null cible, and the return below keeps
    // it away from FindComponent.
    if (ligne.sorte == LigneLegende::titre) {
        fenetre->setCaption(ligne.textes[langue]);
        return;
    }
    // The lookup goes by the component's name as text, which the compiler cannot check. A misspelt
    // or renamed component gives no error; it just keeps its old caption, because a null cible
    // fails each cast below.
    TComponent* cible = fenetre->FindComponent(ligne.cible);
    // State rows are tested ahead of the casts to menu item and control. A TPanel is a control as
    // well, and the plain branch would write the row's empty text over the caption that holds the
    // panel's state.
    if (ligne.sorte == LigneLegende::etat) {
        // The result does not matter here: of the two rows of a panel, at most one finds its state
        // on it. When French is applied to a Bas_Haut showing "White:Up->Down", its haut_bas row
        // turns it into "Blancs:Haut->Bas", and its bas_haut row then matches nothing and leaves
        // it alone.
        if (auto* panneau = dynamic_cast<TPanel*>(cible))
            traduire_etat(*panneau, ligne.etat_nomme, langue);
    } else if (auto* article = dynamic_cast<TMenuItem*>(cible)) {
        // Menu items are components but not controls, so the control cast alone would leave the
        // whole menu untranslated.
        article->setCaption(ligne.textes[langue]);
    } else if (auto* controle = dynamic_cast<TControl*>(cible)) {
        // Whatever a listed control shows is replaced, so a caption set by other code lasts only
        // until the next pass. basculer_langue sets its own captions first and calls the menu
        // handler last, so for a text set by both, such as the window title, the table has the
        // last word.
        controle->setCaption(ligne.textes[langue]);
    }
}

} // namespace

// Gives the text of a state in one language: the row by etat, the column by langue. For
// ordinateur_noir in English that is row 4, column 1, "Computer black". langue indexes the row
// directly and must lie between 0 and nb_langues - 1. The text belongs to the constant table, so
// the caller must not free it.
const char* texte_etat(Etat etat, int langue)
{
    return textes_de(etat)[langue];
}

// Recognises a state from its caption in any of the six languages, so code can read a panel's
// state without knowing which language wrote it. "Speler aan zet" is joueur_joue: the French and
// English texts fail and the Dutch one matches. Asked about ordinateur_joue, the same caption
// fails against all six texts.
bool est_texte_etat(const std::string& legende, Etat etat)
{
    // Since legende is a std::string, characters are compared and not pointers. The match is
    // exact: case, spaces and accents count. A state caption must therefore come from
    // textes_etats; a text typed elsewhere with one blank more would name no state.
    for (const char* texte : textes_de(etat))
        if (legende == texte)
            return true;
    // False says only that this state is not shown, not that the panel shows its other one; a
    // caption foreign to the table gives false for both.
    return false;
}

// Moves a panel to another language with the caption itself as the only record of the state. The
// old caption is sought in the other five columns of the state's row and, on a match, replaced by
// the text of langue. True means the caption changed. False means the panel shows another state or
// already has its text in langue, and it is then left alone.
bool traduire_etat(TPanel& panneau, Etat etat, int langue)
{
    const Textes& textes = textes_de(etat);
    // The previous language is not passed in, so the columns are tried in turn.
    for (int autre = 0; autre < nb_langues; ++autre) {
        // The target column is left out, so a second pass in the same language changes nothing:
        // with "Player's turn" on the panel and English asked for, no other column matches and the
        // result is false.
        if (autre != langue && panneau.Caption() == textes[autre]) {
            panneau.setCaption(textes[langue]);
            // One match is enough: the texts of a row differ between languages, so no later column
            // could match the old caption.
            return true;
        }
    }
    return false;
}

// Gives the table to code outside this file as a view, without a copy; it stays valid because
// lignes is a constant with static storage. The rows come in the order in which appliquer_legendes
// applies them. State rows have empty texts, so a reader should take the text from texte_ligne
// rather than from the textes field.
std::span<const LigneLegende> lignes_legendes()
{
    return lignes;
}

// Ties a row's Fiche to the window object. The globals are read at each call and not when the
// table is built, which lets the table be a compile-time constant and picks up a window created
// since the last pass. The result may be null, and callers must test it as appliquer_ligne does.
TForm* fenetre_de(Fiche fenetre)
{
    // With no default case, a compiler that warns of unhandled enumerators points here when Fiche
    // gains a window.
    switch (fenetre) {
    case Fiche::principale: return Form1;
    case Fiche::editeur_blancs: return Form2;
    case Fiche::editeur_noirs: return Form3;
    case Fiche::analyse: return Form4;
    }
    // Reached by a value without a case above; appliquer_ligne then skips the row as it does for a
    // window that does not exist.
    return nullptr;
}

// Gives the text a row stands for, whatever its kind. A state row is answered from textes_etats:
// the Couleurjoue row for joueur_joue gives "Speler aan zet" in Dutch. Title and plain rows answer
// from their own six texts. Only the tables are read, so for a state row this is what the panel
// would show in that state, not what it shows now. langue must be in range.
const char* texte_ligne(const LigneLegende& ligne, int langue)
{
    // sorte has to be tested first: the etat_nomme of a title or plain row is only a filler and
    // would yield the text of the first state.
    return ligne.sorte == LigneLegende::etat ? texte_etat(ligne.etat_nomme, langue) : ligne.textes[langue];
}

// Applies the whole table in one language; the textes_ functions below all end here. The pass must
// stay repeatable: with a valid langue, FormActivate runs the menu handler and then the switch,
// which calls that handler again, so one activation of the main window goes through the table
// twice. The second pass rewrites plain captions with the same text and leaves state captions as
// they are.
void appliquer_legendes(int langue)
{
    // Checked once, before the first row, so a bad value such as -1 or 6 changes no caption at all
    // rather than some of them. appliquer_ligne and traduire_etat use langue as an index and rely
    // on this test.
    if (langue < 0 || langue >= nb_langues)
        return;
    // The parameter counts here, not the global langue: choisir_langue stores its language in the
    // global only after the table has run, so the global may still hold the previous one. Row
    // order does not matter as long as no two plain rows name the same target in one window.
    for (const LigneLegende& ligne : lignes)
        appliquer_ligne(ligne, langue);
}

// One function without parameters for each language, so that they fit the array of plain function
// pointers in Unit1_langues.cpp, from which choisir_langue picks by language number. They change
// captions only: the check mark, Qt's own texts and the global langue are set by choisir_langue,
// so a direct call leaves those on the old language.
void textes_francais() { appliquer_legendes(francais); }
void textes_anglais() { appliquer_legendes(anglais); }
// Some Dutch texts are the English ones, the window title and "Classic" among them, so a caption
// can look untouched after a switch from English.
void textes_neerlandais() { appliquer_legendes(neerlandais); }
void textes_portugais() { appliquer_legendes(portugais); }
void textes_espagnol() { appliquer_legendes(espagnol); }
// Also runs when langue holds no valid language: FormActivate then finds no item checked, if none
// of the handlers ran, and falls back on italien.
void textes_italien() { appliquer_legendes(italien); }
