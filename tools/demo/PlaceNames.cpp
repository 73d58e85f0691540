/*
 * Holds the demo maps' place names and gives each scenario its choice of them. demoPlaceNames()
 * walks regions() and then scenarioPlaces() once, into a table that lives as long as the program.
 * placeNamesFor() walks the same two lists again and turns their names into indexes of that table,
 * ranked for each side: its own places, the other side's, then the rest of the theatre's. A name's
 * position in the lists therefore decides two things at once, its index in the table and its rank
 * on a map.
 */
#include "tools/demo/PlaceNames.h"

#include <algorithm>

namespace {

// The place-name table only ever grows at its end. Its order is the walk of demoPlaceNames(): the empty name, every
// region's names in turn, then each scenario's places (its axis list, then its allied one) that the table lacks so
// far. A saved game's map keeps each hex's index into the table, and the program reads the table of its own build:
// a name that comes to stand at another index puts other towns' names on the hexes of every game saved before
// (StoredGameBytesTest opens a game saved with the table as it was, and checks the names its hexes show). So:
//  - never remove or reorder a name, in a region or in a scenario's places (a name renamed shows under its new
//    name in every game saved before);
//  - add no name to a region, not even one that a scenario's places already name (the region would take it
//    from its later place);
//  - a name new to the table goes only where the walk meets it after every name the table had: in the places of
//    the last scenario of scenarioPlaces(), after the names they brought to the table, or of a scenario listed
//    after it (a list that an earlier scenario shares counts as that one's);
//  - a scenario's places may name, anywhere in them, any name the table already has.
// When that test fails, mend the table, not the test: a game saved anew would show the new table's names, and hide
// the fault from every game saved before it.
struct Region {
    // Used only to choose fill-up names for a map. It has no part in the table's order, which
    // follows the list, so two regions may share a theatre, as the two of the East do.
    Theatre theatre;
    // Each name takes one table entry even when an earlier region has it too, so the number of
    // names here fixes where the next region begins.
    std::vector<const char*> names;
    // Set for the last region. Its 23 names hold table entries, but placeNamesFor() leaves them
    // out of the theatre's fill-up names. Had they been put into the first East list instead, they
    // would turn up on other maps of the East, and Tripoli, the first Desert name, would move from
    // index 127 to 150.
    bool ownListsOnly = false;   // named on a map only where a scenario's own places list them
};

// The list's order is part of what saved games depend on. A new region placed anywhere in it would
// push back every scenario name that follows, since the table takes all regions before the first
// scenario.
const std::vector<Region>& regions()
{
    // With the empty name at 0, the table's indexes run: West 1 to 66, East 67 to 126, Desert 127
    // to 162, Mountains 163 to 204, Islands 205 to 234, and the second East region 235 to 257. The
    // first name a scenario adds therefore stands at 258. These numbers are a quick check after an
    // edit: if one of them changes, names have moved.
    static const std::vector<Region> list = {
        {Theatre::West, {"Amiens", "Arras", "Sedan", "Dinant", "Namur", "Liege", "Antwerp", "Brussels", "Ghent",
                         "Rotterdam", "Utrecht", "Arnhem", "Nijmegen", "Eindhoven", "Maastricht", "Aachen", "Cologne",
                         "Bonn", "Koblenz", "Trier", "Metz", "Nancy", "Reims", "Soissons", "Rouen", "Caen", "Bayeux",
                         "Cherbourg", "St. Lo", "Falaise", "Avranches", "Le Mans", "Chartres", "Orleans", "Dunkirk",
                         "Calais", "Boulogne", "Lille", "Bastogne", "St. Vith", "Malmedy", "Remagen", "Kassel",
                         "Frankfurt", "Munster", "Hanover", "Bremen", "Hamburg", "Magdeburg", "Dover", "Folkestone",
                         "Canterbury", "Ashford", "Maidstone", "Brighton", "Portsmouth", "Southampton", "London",
                         "Guildford", "Reading", "Toulon", "Marseille", "Avignon", "Grenoble", "Lyon", "Dijon"}},
        {Theatre::East, {"Warsaw", "Lodz", "Krakow", "Poznan", "Danzig", "Brest", "Lublin", "Radom", "Kutno",
                         "Minsk", "Bobruisk", "Vitebsk", "Orsha", "Smolensk", "Vyazma", "Rzhev", "Kalinin",
                         "Moscow", "Tula", "Kaluga", "Orel", "Bryansk", "Kursk", "Belgorod", "Kharkov", "Poltava",
                         "Kiev", "Zhitomir", "Uman", "Dnepropetrovsk", "Zaporozhye", "Rostov", "Voronezh",
                         "Stalingrad", "Kalach", "Astrakhan", "Krasnodar", "Maikop", "Grozny", "Sevastopol",
                         "Kerch", "Simferopol", "Odessa", "Lvov", "Tarnopol", "Pinsk", "Vilnius", "Riga",
                         "Budapest", "Szekesfehervar", "Gyor", "Vienna", "Breslau", "Frankfurt/Oder",
                         "Kustrin", "Seelow", "Berlin", "Potsdam", "Spandau", "Oranienburg"}},
        {Theatre::Desert, {"Tripoli", "Sirte", "El Agheila", "Benghazi", "Derna", "Tobruk", "Bardia", "Sollum",
                           "Sidi Barrani", "Mersa Matruh", "El Alamein", "Alexandria", "Cairo", "Suez", "Port Said",
                           "Gazala", "Bir Hacheim", "Mechili", "Gabes", "Sfax", "Sousse", "Tunis", "Bizerte",
                           "Kasserine", "Algiers", "Oran", "Casablanca", "Gaza", "Jerusalem", "Haifa", "Damascus",
                           "Beirut", "Baghdad", "Mosul", "Basra", "Amman"}},
        {Theatre::Mountains, {"Belgrade", "Nis", "Skopje", "Sarajevo", "Zagreb", "Ljubljana", "Split", "Mostar",
                              "Salonika", "Larisa", "Athens", "Corinth", "Patras", "Kalamata", "Florina",
                              "Monastir", "Sofia", "Plovdiv", "Trondheim", "Narvik", "Bergen", "Oslo", "Namsos",
                              "Andalsnes", "Cassino", "Anzio", "Nettuno", "Rome", "Naples", "Salerno", "Foggia",
                              "Ortona", "Pescara", "Florence", "Pisa", "Bologna", "Grozny", "Tbilisi", "Baku",
                              "Batumi", "Sukhumi", "Ordzhonikidze"}},
        {Theatre::Islands, {"Maleme", "Chania", "Rethymnon", "Heraklion", "Suda", "Syracuse", "Catania", "Gela",
                            "Licata", "Palermo", "Messina", "Agrigento", "Enna", "Marsala", "Valletta",
                            "Washington", "Baltimore", "Annapolis", "Alexandria (Va)", "Fredericksburg",
                            "Richmond", "Norfolk", "Dover (De)", "Wilmington", "Philadelphia", "Portsmouth (Va)",
                            "Quantico", "Frederick", "Hagerstown", "Harrisburg"}},
        {Theatre::East, {"Modlin", "Kielce", "Czestochowa", "Bydgoszcz", "Torun", "Plock", "Lowicz", "Sochaczew",
                         "Piotrkow", "Tomaszow", "Wielun", "Kalisz", "Mlawa", "Pultusk", "Siedlce", "Deblin",
                         "Pulawy", "Sandomierz", "Tarnow", "Przemysl", "Zamosc", "Chelm", "Grodno"}, true},
    };
    return list;
}


// The places of each scenario's battle, a list for the ground each side holds at the start, its key objectives
// first: a map's fixed victory cities take the first names of their owner's list, then each side's port, airfields,
// cities and towns the next ones in turn. A side with more sites than its list names goes on with the other side's
// names, then with the rest of the theatre's. Names not in a region are added to the table after the regions, in
// this list's order (see the rule above Region: a new name only in the last scenario's places or a later one's).
struct ScenarioPlaces {
    // The key placeNamesFor() looks for. Its loop does not stop at the first match, so two entries
    // with one number would have their lists joined; here each number from 1 to 38 occurs once.
    uint8_t number;
    // The order inside a list matters twice: it ranks the names for the side's sites, and it sets
    // the table order of names that are new. Swapping two names that a region already holds
    // changes only new maps; swapping two that enter the table here also changes what saved games
    // show. No name should stand in both lists of a scenario, since they are later joined without
    // a check for repeats.
    std::vector<const char*> axis, allied;
};

// Shared by scenarios 6, 11 and 38, so an edit changes the maps of all three. Its new names enter
// the table with scenario 6: Folkestone and Dover are already there from the West, Hythe is the
// first to be added. A name new to the table put at the end here would push back Biggin Hill and
// everything after it.
const std::vector<const char*> kEnglishCoast = {
    "Folkestone", "Hythe", "Dover", "Rye", "Hastings", "Newhaven", "Eastbourne", "Bexhill", "Dymchurch",
    "New Romney", "Deal", "Seaford"};
// The other side of the same three scenarios. Scenario 7 follows directly in the table, so a name
// new to the table at the end of this list would already move Castel Benito, the first name
// scenario 7 adds.
const std::vector<const char*> kSouthEngland = {
    "Portsmouth", "Biggin Hill", "Kenley", "London", "Canterbury", "Ashford", "Maidstone", "Tunbridge Wells",
    "Sevenoaks", "Chatham", "Gravesend", "Dartford", "Croydon", "Guildford", "Dorking", "Horsham", "Crawley",
    "Chichester", "Southampton", "Winchester", "Basingstoke", "Reading", "Brighton", "Worthing", "Lewes",
    "East Grinstead", "Redhill", "Tonbridge", "Faversham", "Rochester"};

// Shared by scenarios 25, 27, 31 and 37, and entered with 25. By then scenario 23 has already
// brought Roslavl, Yelnya, Dorogobuzh, Krichev and Mogilev, and the East region Smolensk, Vitebsk
// and Orsha, so Velizh is the first name this list adds.
const std::vector<const char*> kMoscowApproachesHeld = {
    "Smolensk", "Roslavl", "Yelnya", "Dorogobuzh", "Vitebsk", "Orsha", "Velizh", "Dukhovshchina", "Yartsevo",
    "Pochinok", "Demidov", "Belyi", "Toropets", "Krichev", "Mogilev"};
// Goes with the list above in the same four scenarios. Although 37 stands near the end of
// scenarioPlaces(), this list's names sit in the table at scenario 25's place, before those of 26:
// a name new to the table added here would move Yevpatoria and all that follow it.
const std::vector<const char*> kMoscowFront = {
    "Kalinin", "Tushino", "Vnukovo", "Moscow", "Vyazma", "Mozhaisk", "Kaluga", "Tula", "Rzhev", "Volokolamsk",
    "Klin", "Gzhatsk", "Sychevka", "Medyn", "Maloyaroslavets", "Podolsk", "Serpukhov", "Aleksin", "Yukhnov",
    "Spas-Demensk", "Sukhinichi", "Kozelsk", "Belev", "Bryansk", "Orel", "Mtsensk", "Venev", "Kashira", "Dmitrov",
    "Istra", "Solnechnogorsk", "Naro-Fominsk", "Borovsk", "Kolomna", "Ryazan", "Zubtsov", "Staritsa"};

// Shared by scenarios 34 and 35, and entered with 34. Several of its names are in the table
// earlier, Berlin from the East region and Brandenburg from scenario 20; Tempelhof is the first
// new one. The names scenario 34's other side adds, from Altdamm on, come right after this list's.
const std::vector<const char*> kBerlinHeld = {
    "Berlin", "Spandau", "Tempelhof", "Gatow", "Potsdam", "Oranienburg", "Bernau", "Zossen", "Konigs Wusterhausen",
    "Nauen", "Beelitz", "Brandenburg", "Fehrbellin", "Neuruppin", "Juterbog", "Treuenbrietzen", "Baruth", "Lubben",
    "Strausberg", "Eberswalde", "Angermunde", "Furstenwalde", "Muncheberg", "Seelow", "Wriezen", "Freienwalde",
    "Prenzlau"};

// Copies the shared lists above when it is first called, so they must be constructed by then.
// Neither this function nor the two public ones that use it may be called from another source
// file's static initialiser, which can run before this file's.
const std::vector<ScenarioPlaces>& scenarioPlaces()
{
    // Scenario 1 shows how entries arise: Stettin takes 258 and Brieg 259, Breslau is already at
    // 119 and takes none, Oppeln gets 260. Guhrau ends the first side's additions at 271, Gdynia
    // is the other side's only new name at 272, and scenario 2 goes on with Ciechanow at 273. At
    // the far end, 37 and 38 use shared lists entered long before and add nothing, so the table's
    // last name is Waldorf, from scenario 36.
    static const std::vector<ScenarioPlaces> list = {
        {1,
         {"Stettin", "Brieg", "Breslau", "Oppeln", "Gleiwitz", "Beuthen", "Glogau", "Schneidemuhl", "Allenstein",
          "Kreuzburg", "Lissa", "Namslau", "Ratibor", "Neisse", "Guhrau", "Frankfurt/Oder", "Kustrin"},
         {"Gdynia", "Deblin", "Warsaw", "Modlin", "Kutno", "Lodz", "Radom", "Kielce", "Krakow", "Poznan", "Lublin",
          "Czestochowa", "Bydgoszcz", "Torun", "Plock", "Lowicz", "Sochaczew", "Piotrkow", "Tomaszow", "Wielun",
          "Kalisz", "Mlawa", "Pultusk", "Siedlce", "Pulawy", "Sandomierz", "Tarnow", "Przemysl", "Zamosc", "Chelm",
          "Grodno"}},
        {2,
         {"Danzig", "Piotrkow", "Lodz", "Tomaszow", "Czestochowa", "Radom", "Kielce", "Mlawa", "Ciechanow", "Rawa",
          "Skierniewice", "Grojec", "Kalisz", "Wielun"},
         {"Gdynia", "Deblin", "Warsaw", "Modlin", "Praga", "Pruszkow", "Grodzisk", "Sochaczew", "Blonie",
          "Zyrardow", "Otwock", "Wolomin", "Legionowo", "Nowy Dwor", "Piaseczno", "Kutno", "Lowicz", "Radzymin",
          "Minsk Mazowiecki", "Garwolin", "Plonsk", "Pultusk", "Serock", "Wyszogrod", "Siedlce"}},
        {3,
         {"Oslo", "Fornebu", "Kristiansand", "Drammen", "Fredrikstad", "Halden", "Tonsberg", "Larvik", "Kongsberg",
          "Honefoss", "Moss", "Sarpsborg"},
         {"Trondheim", "Vaernes", "Bergen", "Narvik", "Namsos", "Andalsnes", "Stavanger", "Lillehammer", "Hamar",
          "Elverum", "Dombas", "Kongsvinger", "Gjovik", "Otta", "Steinkjer", "Levanger", "Harstad", "Bodo",
          "Mo i Rana", "Mosjoen", "Egersund", "Roros", "Voss"}},
        {4,
         {"Emden", "Dusseldorf", "Aachen", "Cologne", "Bonn", "Munster", "Wesel", "Kleve", "Krefeld",
          "Monchengladbach", "Duren", "Julich", "Prum", "Bitburg"},
         {"Rotterdam", "Waalhaven", "Ypenburg", "The Hague", "Amsterdam", "Utrecht", "Arnhem", "Nijmegen",
          "Eindhoven", "Maastricht", "Breda", "Dordrecht", "Moerdijk", "Leiden", "Delft", "Gouda", "Tilburg",
          "Venlo", "Roermond", "Liege", "Namur", "Antwerp", "Brussels", "Ghent", "Louvain", "Hasselt", "Tongeren",
          "Eben Emael", "Gembloux", "Mechelen", "Ypres"}},
        {5,
         {"Calais", "Abbeville", "Amiens", "Arras", "Lille", "Cambrai", "St. Quentin", "Laon", "Sedan",
          "Charleville", "Peronne", "Dunkirk", "Boulogne"},
         {"Le Havre", "Orly", "Paris", "Rouen", "Reims", "Soissons", "Compiegne", "Chateau-Thierry", "Troyes",
          "Dijon", "Orleans", "Tours", "Le Mans", "Chartres", "Evreux", "Beauvais", "Verdun", "Metz", "Nancy",
          "Epinal", "Belfort", "Besancon", "Chalons", "Saint-Dizier", "Auxerre", "Nevers", "Bourges", "Dieppe",
          "Lyon", "Cherbourg", "Caen"}},
        {6, kEnglishCoast, kSouthEngland},
        {7,
         {"Tripoli", "Castel Benito", "Sirte", "El Agheila", "Misurata", "Nofilia", "Ras Lanuf", "Zuara"},
         {"Tobruk", "El Adem", "Benghazi", "Mersa Brega", "Agedabia", "Barce", "Derna", "Mechili", "Msus", "Tmimi",
          "Gazala", "Bardia", "Sollum", "Capuzzo", "Halfaya", "Sidi Omar", "Sidi Rezegh", "Bir Hacheim", "Giarabub",
          "Beda Fomm", "Antelat", "Cyrene", "Apollonia", "Sidi Barrani", "Mersa Matruh"}},
        {8,
         {"Latakia", "Aleppo", "Hama", "Homs", "Palmyra", "Deir ez-Zor", "Mosul", "Raqqa", "Tartus", "Idlib"},
         {"Haifa", "Habbaniya", "Beirut", "Damascus", "Baghdad", "Jerusalem", "Gaza", "Basra", "Amman", "Sidon",
          "Tyre", "Fallujah", "Kirkuk", "Rutba", "Mafraq", "Deraa", "Acre", "Nablus", "Jaffa", "Beersheba",
          "Aqaba", "Tiberias", "Baalbek", "Karbala", "Ramadi"}},
        {9,
         {"Derna", "Martuba", "Tmimi", "Mechili", "Benghazi", "Barce", "Cyrene", "Bomba", "Msus", "Agedabia",
          "Apollonia"},
         {"Tobruk", "El Adem", "Gazala", "Bir Hacheim", "Knightsbridge", "Acroma", "Bardia", "Sollum",
          "Sidi Barrani", "Mersa Matruh", "Fuka", "El Daba", "El Alamein", "Alam Halfa", "Ruweisat", "El Hammam",
          "Alexandria", "Amiriya", "Qattara", "Siwa", "Capuzzo", "Halfaya", "Sidi Omar", "Buq Buq", "Burg el Arab",
          "Sidi Rezegh", "Gambut", "Bir el Gubi"}},
        {10,
         {"Taganrog", "Mariupol", "Stalino", "Voroshilovgrad", "Kerch", "Berdyansk", "Melitopol", "Artemovsk",
          "Kramatorsk", "Slavyansk"},
         {"Novorossiysk", "Bataisk", "Salsk", "Krasnodar", "Rostov", "Maikop", "Grozny", "Tikhoretsk", "Armavir",
          "Tuapse", "Pyatigorsk", "Mineralnye Vody", "Nalchik", "Ordzhonikidze", "Mozdok", "Elista", "Stavropol",
          "Cherkessk", "Kislovodsk", "Prokhladny", "Malgobek", "Kropotkin", "Budyonnovsk", "Kizlyar", "Novocherkassk",
          "Belorechensk", "Yeysk", "Sukhumi", "Tbilisi", "Makhachkala"}},
        {11, kEnglishCoast, kSouthEngland},
        {12,
         {"Tunis", "Bizerte", "Mateur", "Tebourba", "Djedeida", "Medjez el Bab", "Beja", "Sousse", "Sfax",
          "Kairouan", "Gabes", "Enfidaville", "Zaghouan", "Pont du Fahs", "Gafsa", "Sbeitla", "Kasserine", "Mareth",
          "Medenine", "Hammamet"},
         {"Oran", "Maison Blanche", "Algiers", "Casablanca", "Fedala", "Port Lyautey", "Rabat", "Safi", "Arzew",
          "Blida", "Bougie", "Setif", "Constantine", "Philippeville", "Bone", "Souk Ahras", "Tebessa",
          "Sidi bel Abbes", "Tlemcen", "Mostaganem", "Orleansville", "Djidjelli", "Batna", "Guelma"}},
        {13,
         {"Messina", "Catania", "Palermo", "Trapani", "Marsala", "Termini", "Cefalu", "Santo Stefano", "Randazzo",
          "Taormina", "Enna", "Caltanissetta", "Nicosia", "Troina", "Adrano", "Paterno", "Augusta", "Lentini",
          "Primosole", "Agrigento", "Milazzo", "Castelvetrano", "Sciacca", "Corleone", "Gerbini"},
         {"Gela", "Licata", "Syracuse", "Noto", "Pachino", "Avola", "Ragusa", "Comiso", "Vittoria", "Niscemi",
          "Scoglitti", "Ispica", "Modica", "Palma"}},
        {14,
         {"Cassino", "Rome", "Cisterna", "Littoria", "Civitavecchia", "Ciampino", "Valmontone", "Velletri", "Albano",
          "Campoleone", "Aprilia", "Frosinone", "Aquino", "Pontecorvo", "Ceprano", "Sora", "Sezze", "Terracina",
          "Fondi", "Formia", "Gaeta", "Esperia", "Pico", "Colleferro", "Artena", "Anagni", "Ferentino", "Ostia",
          "Tivoli", "Frascati"},
         {"Anzio", "Nettuno", "Mignano", "Naples", "Caserta", "Capua", "Minturno", "San Pietro", "Venafro", "Isernia",
          "Sessa Aurunca", "Teano", "Castelforte", "Cervaro", "Mondragone", "Pozzuoli", "Salerno", "Benevento"}},
        {15,
         {"Caen", "Cherbourg", "Saint-Lo", "Le Havre", "Carpiquet", "Bayeux", "Carentan", "Sainte-Mere-Eglise",
          "Isigny", "Villers-Bocage", "Tilly", "Valognes", "Montebourg", "Barneville", "Coutances", "Lessay",
          "Periers", "Falaise", "Lisieux", "Pont-l'Eveque", "Cabourg", "Troarn", "Evrecy", "Aunay", "Vire",
          "Granville", "Caumont"},
         {"Arromanches", "Courseulles", "Ouistreham", "Lion-sur-Mer", "Vierville", "Ranville", "Colleville",
          "Port-en-Bessin", "Bernieres", "Saint-Aubin", "Asnelles", "Pouppeville", "Benouville"}},
        {16,
         {"Toulon", "Marseille", "Hyeres", "Aix-en-Provence", "Brignoles", "Aubagne", "La Ciotat", "Arles",
          "Avignon", "Montelimar", "Valence", "Grenoble", "Gap", "Digne", "Sisteron", "Orange", "Nimes", "Manosque",
          "Salon", "Cavaillon", "Carpentras", "Lyon", "Briancon", "Draguignan", "Nice"},
         {"Saint-Tropez", "Frejus", "Saint-Raphael", "Cannes", "Le Muy", "Sainte-Maxime", "Cavalaire",
          "Le Lavandou", "Cogolin", "Grimaud", "Le Luc", "Vidauban", "Agay"}},
        {17,
         {"Prum", "Bitburg", "Trier", "Monschau", "Schleiden", "Blankenheim", "Dasburg", "Gerolstein", "Daun",
          "Euskirchen", "Stadtkyll", "Losheim", "Hallschlag", "Dahlem"},
         {"Antwerp", "Ostend", "Florennes", "Bastogne", "St. Vith", "Malmedy", "Stavelot", "Spa", "Houffalize",
          "La Roche", "Marche", "Celles", "Dinant", "Namur", "Liege", "Huy", "Ciney", "Rochefort", "Saint-Hubert",
          "Neufchateau", "Arlon", "Wiltz", "Clervaux", "Vianden", "Diekirch", "Ettelbruck", "Echternach",
          "Luxembourg", "Elsenborn", "Butgenbach", "Verviers", "Eupen", "Trois-Ponts", "Manhay", "Givet", "Libramont"}},
        {18,
         {"Coutances", "Avranches", "Vire", "Mortain", "Granville", "Rennes", "Laval", "Periers", "Lessay", "Marigny",
          "Saint-Gilles", "Canisy", "Tessy", "Percy", "Villedieu", "Pontaubault", "Brecey", "Gavray", "Hambye",
          "Torigni", "Falaise", "Argentan", "Domfront", "Fougeres", "Le Mans", "Vitre", "Mayenne", "Flers", "Conde"},
         {"Cherbourg", "Cardonville", "Deux Jumeaux", "Saint-Lo", "Carentan", "Bayeux", "Caen", "Isigny", "Caumont",
          "Sainte-Mere-Eglise", "Valognes", "Montebourg", "Pont-Hebert", "Airel", "Le Desert"}},
        {19,
         {"Arnhem", "Oosterbeek", "Nijmegen", "Zaltbommel", "Deelen", "Elst", "Driel", "Renkum", "Wageningen", "Ede",
          "Apeldoorn", "Zutphen", "Deventer", "Doesburg", "Zevenaar", "Emmerich", "Kleve", "Groesbeek", "Venlo",
          "Den Bosch", "Tilburg", "Heumen", "Mook", "Grave", "Uden", "Veghel"},
         {"Antwerp", "Eindhoven", "Son", "Best", "Valkenswaard", "Neerpelt", "Helmond", "Lommel", "Leopoldsburg",
          "Hasselt", "Weert", "Geel", "Mol"}},
        {20,
         {"Berlin", "Magdeburg", "Brandenburg", "Potsdam", "Spandau", "Rathenow", "Halle", "Leipzig", "Dessau",
          "Wittenberg", "Stendal", "Tangermunde", "Genthin", "Burg", "Zerbst", "Bernburg", "Torgau", "Nauen",
          "Wittenberge", "Schwerin", "Ludwigslust", "Beelitz", "Juterbog", "Treuenbrietzen"},
         {"Bremen", "Hanover", "Brunswick", "Hildesheim", "Goslar", "Wolfsburg", "Celle", "Uelzen", "Salzwedel",
          "Halberstadt", "Quedlinburg", "Nordhausen", "Gottingen", "Kassel", "Munster", "Osnabruck", "Minden",
          "Hameln", "Paderborn", "Bielefeld", "Gifhorn", "Peine", "Helmstedt"}},
        {21,
         {"Fiume", "Graz", "Klagenfurt", "Villach", "Szeged", "Pecs", "Timisoara", "Nagykanizsa", "Zalaegerszeg",
          "Arad", "Sofia", "Plovdiv", "Kyustendil", "Petrich"},
         {"Split", "Zemun", "Belgrade", "Athens", "Nis", "Skopje", "Sarajevo", "Zagreb", "Ljubljana", "Mostar",
          "Salonika", "Larisa", "Corinth", "Florina", "Monastir", "Kozani", "Veria", "Katerini", "Elasson", "Lamia",
          "Thermopylae", "Thebes", "Kalamata", "Patras", "Ioannina", "Metsovo", "Kraljevo", "Kragujevac", "Novi Sad",
          "Pirot", "Dubrovnik", "Banja Luka"}},
        {22,
         {"Kastelli", "Maleme", "Kissamos", "Tavronitis", "Kolymbari", "Platanias", "Paleochora", "Kandanos"},
         {"Suda", "Heraklion", "Chania", "Rethymnon", "Galatas", "Sfakia", "Georgioupolis", "Vamos", "Episkopi",
          "Anogia", "Archanes", "Malia", "Neapoli", "Agios Nikolaos", "Ierapetra", "Sitia", "Tymbaki", "Moires",
          "Spili", "Knossos", "Stalos", "Alikianos", "Perivolia", "Kalyves", "Armeni"}},
        {23,
         {"Konigsberg", "Warsaw", "Lublin", "Radom", "Krakow", "Tilsit", "Insterburg", "Suwalki", "Augustow",
          "Lomza", "Ostroleka", "Biala Podlaska", "Chelm", "Zamosc", "Przemysl", "Jaroslaw", "Memel", "Gumbinnen",
          "Lyck", "Siedlce", "Deblin", "Lodz", "Kutno"},
         {"Riga", "Lida", "Kobrin", "Slonim", "Smolensk", "Minsk", "Brest", "Pinsk", "Baranovichi", "Bialystok",
          "Grodno", "Vilnius", "Kaunas", "Borisov", "Bobruisk", "Mogilev", "Orsha", "Vitebsk", "Polotsk", "Yelnya",
          "Roslavl", "Gomel", "Zhlobin", "Rogachev", "Slutsk", "Molodechno", "Novogrudok", "Volkovysk", "Dvinsk",
          "Lepel", "Nevel", "Velikiye Luki", "Dorogobuzh", "Krichev", "Mozyr", "Kovel", "Lutsk", "Rovno", "Lvov",
          "Vyazma", "Pskov", "Ostrov", "Siauliai"}},
        {24,
         {"Zhitomir", "Berdichev", "Korosten", "Uman", "Vinnitsa", "Novograd-Volynsky", "Rovno", "Shepetovka",
          "Kazatin", "Fastov", "Belaya Tserkov", "Mozyr", "Ovruch", "Gomel", "Starodub", "Pochep", "Unecha",
          "Novozybkov"},
         {"Cherkassy", "Brovary", "Darnitsa", "Kiev", "Kremenchug", "Lubny", "Lokhvitsa", "Romny", "Konotop",
          "Priluki", "Piryatin", "Chernigov", "Nezhin", "Kanev", "Boguslav", "Poltava", "Mirgorod", "Gadyach", "Sumy",
          "Bakhmach", "Novgorod-Seversky", "Shostka", "Glukhov", "Vasilkov", "Pereyaslav", "Zolotonosha", "Chigirin",
          "Kharkov"}},
        {25, kMoscowApproachesHeld, kMoscowFront},
        {26,
         {"Yevpatoria", "Saki", "Simferopol", "Bakhchisarai", "Dzhankoi", "Feodosia", "Kerch", "Yalta", "Alushta",
          "Sudak", "Karasubazar", "Stary Krym", "Armyansk", "Perekop", "Ishun"},
         {"Balaklava", "Belbek", "Sevastopol", "Inkerman", "Mekenzievy Gory", "Kacha", "Chorgun", "Baidary", "Foros",
          "Kamary", "Sapun", "Duvankoi", "Kamyshly", "Lyubimovka", "Uppa", "Shuli"}},
        {27, kMoscowApproachesHeld, kMoscowFront},
        {28,
         {"Taganrog", "Stalino", "Voroshilovgrad", "Kharkov", "Kursk", "Belgorod", "Kupyansk", "Izyum", "Slavyansk",
          "Artemovsk", "Volchansk", "Oboyan", "Shchigry", "Tim"},
         {"Rostov", "Pitomnik", "Gumrak", "Stalingrad", "Kalach", "Kotelnikovo", "Surovikino", "Nizhne-Chirskaya",
          "Millerovo", "Kantemirovka", "Rossosh", "Boguchar", "Voronezh", "Ostrogozhsk", "Serafimovich", "Kletskaya",
          "Vertyachy", "Beketovka", "Krasnoarmeisk", "Abganerovo", "Zimovniki", "Salsk", "Morozovsk", "Tatsinskaya",
          "Belaya Kalitva", "Kamensk", "Elista", "Kamyshin", "Frolovo", "Uryupinsk", "Novocherkassk", "Likhaya",
          "Chertkovo", "Valuiki", "Liski", "Korotoyak", "Pavlovsk", "Karpovka", "Marinovka"}},
        {29,
         {"Dnepropetrovsk", "Zaporozhye", "Poltava", "Krasnograd", "Novomoskovsk", "Sinelnikovo", "Kremenchug",
          "Mirgorod", "Stalino", "Krasnoarmeiskoye", "Nikopol", "Melitopol"},
         {"Kupyansk", "Rogan", "Chuguev", "Kharkov", "Belgorod", "Oboyan", "Volchansk", "Zmiev", "Merefa", "Lozovaya",
          "Barvenkovo", "Izyum", "Slavyansk", "Kramatorsk", "Pavlograd", "Bogodukhov", "Valki", "Lyubotin",
          "Balakleya", "Sumy", "Lebedin", "Grayvoron", "Tomarovka", "Kursk", "Akhtyrka", "Kotelva"}},
        {30,
         {"Kharkov", "Belgorod", "Tomarovka", "Grayvoron", "Borisovka", "Bogodukhov", "Zolochev", "Kazachya Lopan",
          "Volchansk", "Shebekino", "Akhtyrka", "Sumy", "Lebedin"},
         {"Stary Oskol", "Gubkin", "Manturovo", "Kursk", "Oboyan", "Prokhorovka", "Korocha", "Novy Oskol", "Shchigry",
          "Tim", "Fatezh", "Ponyri", "Olkhovatka", "Maloarkhangelsk", "Livny", "Kastornoye", "Cherkasskoye",
          "Yakovlevo", "Gertsovka", "Rzhava", "Sudzha", "Lgov", "Dmitriev", "Zmievka", "Yelets", "Novosil",
          "Voronezh", "Valuiki"}},
        {31, kMoscowApproachesHeld, kMoscowFront},
        {32,
         {"Minsk", "Vitebsk", "Orsha", "Mogilev", "Bobruisk", "Borisov", "Polotsk", "Lepel", "Senno", "Bogushevsk",
          "Shklov", "Bykhov", "Osipovichi", "Pukhovichi", "Slutsk", "Baranovichi", "Molodechno", "Lida", "Vilnius",
          "Grodno", "Berezino", "Cherven", "Svisloch", "Krupki", "Parichi", "Glusk", "Starye Dorogi", "Nesvizh",
          "Stolbtsy", "Dzerzhinsk", "Smorgon", "Vileika"},
         {"Velikiye Luki", "Nevel", "Gorodok", "Smolensk", "Gomel", "Rogachev", "Zhlobin", "Kalinkovichi", "Mozyr",
          "Chausy", "Gorki", "Dubrovno", "Krichev", "Rudnya", "Liozno", "Roslavl", "Rechitsa", "Propoisk"}},
        {33,
         {"Gyor", "Papa", "Vienna", "Szombathely", "Sopron", "Zalaegerszeg", "Nagykanizsa", "Keszthely", "Veszprem",
          "Enying", "Siofok", "Balatonfured", "Kaposvar", "Varpalota", "Komarom", "Tata", "Mor", "Bratislava"},
         {"Paks", "Adony", "Budapest", "Szekesfehervar", "Dunafoldvar", "Szekszard", "Polgardi", "Esztergom", "Pecs",
          "Mohacs", "Baja", "Kecskemet", "Bicske", "Zamoly", "Simontornya", "Sarbogard", "Cegled", "Szolnok",
          "Kalocsa"}},
        {34, kBerlinHeld,
         {"Stettin", "Altdamm", "Kustrin", "Frankfurt/Oder", "Schwedt", "Guben", "Cottbus", "Forst", "Landsberg",
          "Zielenzig", "Sternberg", "Reppen", "Drossen", "Sorau", "Crossen", "Soldin", "Pyritz", "Arnswalde",
          "Stargard"}},
        {35, kBerlinHeld,
         {"Stettin", "Altdamm", "Kustrin", "Frankfurt/Oder", "Guben", "Cottbus", "Magdeburg", "Dessau", "Wittenberg",
          "Torgau", "Halle", "Leipzig", "Stendal", "Tangermunde", "Genthin", "Zerbst", "Burg", "Forst", "Schwedt",
          "Landsberg", "Sorau"}},
        {36,
         {"Ocean City", "Lewes (De)", "Rehoboth", "Salisbury", "Cambridge (Md)", "Easton", "Dover (De)",
          "Chestertown", "Cape Charles"},
         {"Norfolk", "Andrews Field", "Bolling Field", "Washington", "Baltimore", "Annapolis", "Alexandria (Va)",
          "Fredericksburg", "Richmond", "Wilmington", "Philadelphia", "Portsmouth (Va)", "Quantico", "Frederick",
          "Hagerstown", "Harrisburg", "Leesburg", "Manassas", "Warrenton", "Culpeper", "Winchester (Va)",
          "Gettysburg", "York", "Lancaster", "Westminster", "Ellicott City", "Laurel", "Bowie", "Upper Marlboro",
          "La Plata", "Waldorf"}},
        {37, kMoscowApproachesHeld, kMoscowFront},
        {38, kEnglishCoast, kSouthEngland},
    };
    return list;
}

} // namespace

// The returned reference stays valid to the end of the program, and the position of a string in it
// is the number a map stores. Index 0 is the empty name.
const std::vector<std::string>& demoPlaceNames()
{
    // Built once, on the first call, and constant from then on, so indexes taken at different
    // times agree. The search for each scenario name goes through the whole table so far, a cost
    // paid only this once.
    static const std::vector<std::string> names = [] {
        // The empty string must stay first: it keeps index 0 from naming a town and shifts all
        // real names by one, so that Amiens is 1.
        std::vector<std::string> all{""};
        // Region names are appended without a look for repeats. Grozny, in both the East and the
        // Mountains, therefore has two entries, 105 and 199. A check added here would drop the
        // second and move every later name down by one.
        for (const Region& r : regions())
            for (const char* n : r.names)
                all.emplace_back(n);
        // Here a name is added only if no entry has exactly the same text: "St. Lo" from the West
        // and "Saint-Lo" from scenario 15 are two entries. This bears on renaming. A name changed
        // in one list but not in another that uses it enters the table twice, and one changed to a
        // text the table already has loses its entry; either way the names behind it move. So
        // rename in every list at once, and only to a text not yet in use.
        for (const ScenarioPlaces& p : scenarioPlaces())
            for (const std::vector<const char*>* side : {&p.axis, &p.allied})
                for (const char* n : *side)
                    if (std::find(all.begin(), all.end(), n) == all.end())
                        all.emplace_back(n);
        return all;
    }();
    return names;
}

// Returns for each side the table indexes of its names, best first. For Theatre::West and scenario
// 6 the first side starts with Folkestone and the second with Portsmouth, and each list ends up
// with 97 names. Both sides' lists hold the same names in a different order, so a name used for
// one side still stands in the other's list.
SiteNames placeNamesFor(Theatre theatre, unsigned scenario)
{
    const std::vector<std::string>& all = demoPlaceNames();
    // Finds a name by its text and returns its first entry, so Grozny gives 105 for the Mountains
    // too and entry 199 is not handed out. A name that is absent would give the table's size, one
    // past the end; that cannot happen here, because the names passed in come from the same lists
    // the table was built from. The cast limits the table to indexes that fit 16 bits.
    const auto indexOf = [&all](const char* name) {
        return uint16_t(std::find(all.begin(), all.end(), name) - all.begin());
    };
    SiteNames names;
    // Index 0 is the axis and 1 the allied side, the same numbering as in names.side.
    std::vector<uint16_t> own[2];
    // A scenario number without an entry is no error: both lists stay empty, and the two sides
    // then receive the same names, the theatre's alone.
    for (const ScenarioPlaces& p : scenarioPlaces())
        if (p.number == scenario) {
            for (const char* n : p.axis) own[0].push_back(indexOf(n));
            for (const char* n : p.allied) own[1].push_back(indexOf(n));
        }
    // The theatre's other names, from a scenario-dependent place so that neighbouring scenarios name their
    // remaining towns apart.
    std::vector<uint16_t> theatreNames;
    // Regions of the theatre are joined in list order, without those kept for scenarios' own
    // lists. That leaves 66 names for the West, 60 for the East, 36 for the Desert, 42 for the
    // Mountains and 30 for the Islands.
    for (const Region& r : regions())
        if (r.theatre == theatre && !r.ownListsOnly)
            for (const char* n : r.names)
                theatreNames.push_back(indexOf(n));
    for (int side = 0; side < 2; ++side) {
        std::vector<uint16_t>& list = names.side[side];
        // The side's own names come first and in their listed order, because sites take names from
        // the front and the key objectives stand there.
        list = own[side];
        // `1 - side` is the other side. In scenario 6 the lists have 12 and 30 names, so the first
        // side meets Portsmouth at position 12 and the second meets Folkestone at position 30.
        list.insert(list.end(), own[1 - side].begin(), own[1 - side].end());
        // With no names for the theatre the loop does not run, which also keeps the remainder
        // below from dividing by zero.
        for (size_t i = 0; i < theatreNames.size(); ++i) {
            // Each scenario starts 7 names further on and wraps round, so every theatre name is
            // still visited once. In the West, scenario 4 starts at 28, St. Lo, and scenario 5 at
            // 35, Calais; scenario 11 starts at 77 % 66 = 11, Arnhem. In the Mountains, with 42
            // names, the starting points repeat after six scenarios.
            const uint16_t name = theatreNames[(i + scenario * 7) % theatreNames.size()];
            // Leaves out names the scenario's own lists already gave, comparing indexes instead of
            // text, which works because indexOf returns one index per text. For the West and
            // scenario 6, 11 of the 66 names are in the two lists; the other 55, from Kassel on,
            // follow the 42 already there and make 97.
            if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
        }
    }
    return names;
}
