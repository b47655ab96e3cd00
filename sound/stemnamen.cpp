// Dutch names of the languages the speech synthesiser speaks.
#include "spraak.h"

#include <QHash>

namespace kw {

QString nederlandseStemNaam(const QString &taal, const QString &naam)
{
    static const QHash<QString, QString> namen = {
        {"af", "Afrikaans"}, {"am", "Amhaars"}, {"an", "Aragonees"}, {"ar", "Arabisch"},
        {"as", "Assamees"}, {"az", "Azerbeidzjaans"}, {"ba", "Basjkiers"}, {"be", "Wit-Russisch"},
        {"bg", "Bulgaars"}, {"bn", "Bengaals"}, {"bs", "Bosnisch"}, {"ca", "Catalaans"},
        {"cmn", "Chinees (Mandarijn)"}, {"cmn-latn-pinyin", "Chinees (Mandarijn, pinyin)"},
        {"cs", "Tsjechisch"}, {"cv", "Tsjoevasjisch"}, {"cy", "Welsh"}, {"da", "Deens"},
        {"de", "Duits"}, {"el", "Grieks"}, {"en-029", "Engels (Caribisch gebied)"},
        {"en-gb", "Engels (Groot-Brittannië)"}, {"en-gb-scotland", "Engels (Schotland)"},
        {"en-gb-x-gbclan", "Engels (Lancaster)"}, {"en-gb-x-gbcwmd", "Engels (West Midlands)"},
        {"en-gb-x-rp", "Engels (Received Pronunciation)"}, {"en-us", "Engels (Verenigde Staten)"},
        {"en-us-nyc", "Engels (New York)"}, {"eo", "Esperanto"}, {"es", "Spaans (Spanje)"},
        {"es-419", "Spaans (Latijns-Amerika)"}, {"et", "Estisch"}, {"eu", "Baskisch"},
        {"fa", "Perzisch"}, {"fa-latn", "Perzisch (Latijns schrift)"}, {"fi", "Fins"},
        {"fr-be", "Frans (België)"}, {"fr-ch", "Frans (Zwitserland)"}, {"fr-fr", "Frans (Frankrijk)"},
        {"ga", "Iers"}, {"gd", "Schots-Gaelisch"}, {"gn", "Guaraní"}, {"grc", "Oudgrieks"},
        {"gu", "Gujarati"}, {"hak", "Hakka"}, {"haw", "Hawaïaans"}, {"he", "Hebreeuws"},
        {"hi", "Hindi"}, {"hr", "Kroatisch"}, {"ht", "Haïtiaans Creools"}, {"hu", "Hongaars"},
        {"hy", "Armeens (Oost)"}, {"hyw", "Armeens (West)"}, {"ia", "Interlingua"},
        {"id", "Indonesisch"}, {"io", "Ido"}, {"is", "IJslands"}, {"it", "Italiaans"},
        {"ja", "Japans"}, {"ka", "Georgisch"}, {"kk", "Kazachs"}, {"kl", "Groenlands"},
        {"kn", "Kannada"}, {"ko", "Koreaans"}, {"ku", "Koerdisch"}, {"ky", "Kirgizisch"},
        {"la", "Latijn"}, {"lb", "Luxemburgs"}, {"lt", "Litouws"}, {"lv", "Lets"}, {"mi", "Maori"},
        {"mk", "Macedonisch"}, {"ml", "Malayalam"}, {"mr", "Marathi"}, {"ms", "Maleis"},
        {"mt", "Maltees"}, {"my", "Birmaans"}, {"nb", "Noors (Bokmål)"}, {"ne", "Nepalees"},
        {"nl", "Nederlands"}, {"om", "Oromo"}, {"or", "Odia"}, {"pa", "Punjabi"},
        {"pap", "Papiaments"}, {"pl", "Pools"}, {"pt", "Portugees (Portugal)"},
        {"pt-br", "Portugees (Brazilië)"}, {"qu", "Quechua"}, {"ro", "Roemeens"}, {"ru", "Russisch"},
        {"ru-lv", "Russisch (Letland)"}, {"sd", "Sindhi"}, {"si", "Singalees"}, {"sk", "Slowaaks"},
        {"sl", "Sloveens"}, {"sq", "Albanees"}, {"sr", "Servisch"}, {"sv", "Zweeds"},
        {"sw", "Swahili"}, {"ta", "Tamil"}, {"te", "Telugu"}, {"th", "Thai"}, {"tk", "Turkmeens"},
        {"tn", "Tswana"}, {"tr", "Turks"}, {"tt", "Tataars"}, {"ug", "Oeigoers"},
        {"uk", "Oekraïens"}, {"ur", "Urdu"}, {"uz", "Oezbeeks"}, {"vi", "Vietnamees (Noord)"},
        {"vi-vn-x-central", "Vietnamees (Midden)"}, {"vi-vn-x-south", "Vietnamees (Zuid)"},
        {"yue", "Kantonees"}, {"bpy", "Bishnupriya Manipuri"}, {"chr-us-qaaa-x-west", "Cherokee"},
        {"jbo", "Lojban"}, {"kok", "Konkani"}, {"lfn", "Lingua Franca Nova"}, {"ltg", "Latgaals"},
        {"nci", "Klassiek Nahuatl"}, {"nog", "Nogai"}, {"piqd", "Klingon"}, {"py", "Pyash"},
        {"qdb", "Belta"}, {"quc", "K'iche'"}, {"qya", "Quenya"}, {"shn", "Shan"}, {"sjn", "Sindarin"},
        {"smj", "Lulesamisch"},
    };
    const auto plek = namen.constFind(taal.toLower());
    if (plek != namen.constEnd())
        return *plek;
    // The synthesiser's own names write blanks as "_" ("Lule_Saami").
    return naam.trimmed().replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

} // namespace kw
