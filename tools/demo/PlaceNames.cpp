#include "tools/demo/PlaceNames.h"

#include <algorithm>

namespace {

struct Region {
    Theatre theatre;
    std::vector<const char*> names;
    bool poland1939 = false;   // only the places of the 1939 campaign's maps
};

// The towns of the 1939 campaign's maps, some of them in the eastern list too.
const std::vector<const char*> kPoland1939 = {
    "Warsaw", "Modlin", "Kutno", "Lodz", "Radom", "Kielce", "Krakow", "Poznan", "Lublin", "Czestochowa",
    "Bydgoszcz", "Torun", "Plock", "Lowicz", "Sochaczew", "Piotrkow", "Tomaszow", "Wielun", "Kalisz", "Mlawa",
    "Pultusk", "Siedlce", "Deblin", "Pulawy", "Sandomierz", "Tarnow", "Przemysl", "Zamosc", "Chelm", "Grodno"};

const std::vector<Region>& regions()
{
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

} // namespace

const std::vector<std::string>& demoPlaceNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{""};
        for (const Region& r : regions())
            for (const char* n : r.names)
                all.emplace_back(n);
        return all;
    }();
    return names;
}

std::vector<uint16_t> placeNamesFor(Theatre theatre, unsigned scenario, unsigned year)
{
    std::vector<uint16_t> indexes;
    if (theatre == Theatre::East && year == 39) {
        const std::vector<std::string>& all = demoPlaceNames();
        for (const char* name : kPoland1939)
            indexes.push_back(uint16_t(std::find(all.begin(), all.end(), name) - all.begin()));
    } else {
        uint16_t next = 1;
        for (const Region& r : regions()) {
            if (r.theatre == theatre && !r.poland1939)
                for (size_t i = 0; i < r.names.size(); ++i)
                    indexes.push_back(uint16_t(next + i));
            next = uint16_t(next + r.names.size());
        }
    }
    if (indexes.empty())
        return indexes;
    std::vector<uint16_t> rotated;
    const size_t offset = (scenario * 7) % indexes.size();
    for (size_t i = 0; i < indexes.size(); ++i)
        rotated.push_back(indexes[(i + offset) % indexes.size()]);
    return rotated;
}
