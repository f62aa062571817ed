/*
 * Walks the schema and the value together, recursively. Each call reports unknown keywords,
 * resolves a $ref into the root's $defs, then checks type, const, enum, numeric bounds, pattern,
 * array items and object properties against the one value, appending "path: fault" lines. Paths
 * grow by .key for properties and [i] for array elements. A type mismatch stops the checks for
 * that value, so one wrong value yields one line rather than a cascade. The root schema is kept
 * for the whole walk because every $ref is resolved against it.
 */
#pragma once
// Checks a JSON document against a JSON Schema (draft 2020-12), for the keywords the program's
// schema uses: type (one or a list), enum, const, properties, required, additionalProperties (false or
// a schema), items, $ref to "#/$defs/…", minimum, maximum and pattern. A keyword it does not know is an
// error, so the schema cannot outgrow the check unnoticed. Header only, QtCore.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

class JsonSchema {
public:
    // Kept whole, since a $ref at any depth is resolved against the root's $defs.
    explicit JsonSchema(QJsonObject aSchema) : mWurzel(std::move(aSchema)) { }

    // The faults of aWert, one line each ("$.filing.year: …"); empty when it conforms.
    QStringList Pruefe(const QJsonValue& aWert) const
    {
        QStringList fehler;
        Pruefe(mWurzel, aWert, QStringLiteral("$"), fehler);
        return fehler;
    }

private:
    static QString Typ(const QJsonValue& aWert)
    {
        switch (aWert.type()) {
        case QJsonValue::Null: return QStringLiteral("null");
        case QJsonValue::Bool: return QStringLiteral("boolean");
        case QJsonValue::Double: {
            const double d = aWert.toDouble();
            // A double equal to its truncation counts as integer: 3.0 is integer and 3.5 is
            // number.
            return d == double(qint64(d)) ? QStringLiteral("integer") : QStringLiteral("number");
        }
        case QJsonValue::String: return QStringLiteral("string");
        case QJsonValue::Array: return QStringLiteral("array");
        case QJsonValue::Object: return QStringLiteral("object");
        case QJsonValue::Undefined: break;
        }
        return QStringLiteral("undefined");
    }

    static bool PasstTyp(const QString& aVerlangt, const QString& aIst)
    {
        // integer satisfies number, but number does not satisfy integer, so 3.5 against "integer"
        // fails.
        return aVerlangt == aIst || (aVerlangt == QStringLiteral("number") && aIst == QStringLiteral("integer"));
    }

    void Pruefe(const QJsonObject& aSchema, const QJsonValue& aWert, const QString& aPfad, QStringList& aFehler) const
    {
        static const QSet<QString> bekannt{QStringLiteral("$schema"),
                                           QStringLiteral("$id"),
                                           QStringLiteral("$defs"),
                                           QStringLiteral("title"),
                                           QStringLiteral("description"),
                                           QStringLiteral("type"),
                                           QStringLiteral("enum"),
                                           QStringLiteral("const"),
                                           QStringLiteral("properties"),
                                           QStringLiteral("required"),
                                           QStringLiteral("additionalProperties"),
                                           QStringLiteral("items"),
                                           QStringLiteral("$ref"),
                                           QStringLiteral("minimum"),
                                           QStringLiteral("maximum"),
                                           QStringLiteral("pattern")};
        // Reported for each schema object reached, and the other checks still run.
        for (auto it = aSchema.begin(); it != aSchema.end(); ++it)
            if (!bekannt.contains(it.key()))
                aFehler << aPfad + QStringLiteral(": unknown schema keyword ") + it.key();

        if (aSchema.contains(QStringLiteral("$ref"))) {
            const QString ref = aSchema.value(QStringLiteral("$ref")).toString();
            const QString praefix = QStringLiteral("#/$defs/");
            const QJsonObject defs = mWurzel.value(QStringLiteral("$defs")).toObject();
            // Only refs of the form "#/$defs/name" whose name sits directly in the root's $defs
            // resolve; "#/$defs/a/b" looks for the key "a/b" and is reported.
            if (!ref.startsWith(praefix) || !defs.contains(ref.mid(praefix.size())))
                aFehler << aPfad + QStringLiteral(": unresolved $ref ") + ref;
            else
                Pruefe(defs.value(ref.mid(praefix.size())).toObject(), aWert, aPfad, aFehler);
        }
        const QString ist = Typ(aWert);
        if (aSchema.contains(QStringLiteral("type"))) {
            const QJsonValue typ = aSchema.value(QStringLiteral("type"));
            QStringList erlaubt;
            // A type list such as ["string","null"] passes when any entry fits; a non-string entry
            // becomes an empty name that fits nothing.
            if (typ.isArray())
                for (const QJsonValue& t : typ.toArray())
                    erlaubt << t.toString();
            else
                erlaubt << typ.toString();
            bool passt = false;
            for (const QString& t : erlaubt)
                passt |= PasstTyp(t, ist);
            if (!passt) {
                aFehler << aPfad + QStringLiteral(": ") + ist + QStringLiteral(" is not ")
                        + erlaubt.join(QLatin1Char('|'));
                // For example, null against "string" gives "$.x: null is not string", and nothing
                // else about that value is checked.
                return;
            }
        }
        // Compared by QJsonValue equality, so 1 and 1.0 match but "1" and 1 do not.
        if (aSchema.contains(QStringLiteral("const")) && aSchema.value(QStringLiteral("const")) != aWert)
            aFehler << aPfad + QStringLiteral(": not the constant");
        if (aSchema.contains(QStringLiteral("enum"))
            && !aSchema.value(QStringLiteral("enum")).toArray().contains(aWert))
            aFehler << aPfad + QStringLiteral(": not one of the enumerated values: ")
                    + QString::fromUtf8(QJsonDocument(QJsonArray{aWert}).toJson(QJsonDocument::Compact));
        if (aWert.isDouble()) {
            // Both bounds are inclusive: a value equal to the minimum or the maximum passes.
            if (aSchema.contains(QStringLiteral("minimum"))
                && aWert.toDouble() < aSchema.value(QStringLiteral("minimum")).toDouble())
                aFehler << aPfad + QStringLiteral(": below the minimum");
            if (aSchema.contains(QStringLiteral("maximum"))
                && aWert.toDouble() > aSchema.value(QStringLiteral("maximum")).toDouble())
                aFehler << aPfad + QStringLiteral(": above the maximum");
        }
        if (aWert.isString() && aSchema.contains(QStringLiteral("pattern"))) {
            // match searches anywhere in the string, so the pattern needs ^ and $ to constrain the
            // whole string; an invalid pattern reports every string as not matching.
            const QRegularExpression muster(aSchema.value(QStringLiteral("pattern")).toString());
            if (!muster.isValid() || !muster.match(aWert.toString()).hasMatch())
                aFehler << aPfad + QStringLiteral(": \"") + aWert.toString() + QStringLiteral("\" does not match ")
                        + muster.pattern();
        }
        if (aWert.isArray() && aSchema.contains(QStringLiteral("items"))) {
            // One schema applies to every element; an items value that is not an object becomes an
            // empty schema, which accepts anything.
            const QJsonObject items = aSchema.value(QStringLiteral("items")).toObject();
            const QJsonArray feld = aWert.toArray();
            for (qsizetype i = 0; i < feld.size(); ++i)
                Pruefe(items, feld.at(i), aPfad + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), aFehler);
        }
        if (aWert.isObject()) {
            const QJsonObject objekt = aWert.toObject();
            const QJsonObject eigenschaften = aSchema.value(QStringLiteral("properties")).toObject();
            // Required names are checked whether or not properties lists them.
            for (const QJsonValue& name : aSchema.value(QStringLiteral("required")).toArray())
                if (!objekt.contains(name.toString()))
                    aFehler << aPfad + QStringLiteral(": missing ") + name.toString();
            const QJsonValue weitere = aSchema.value(QStringLiteral("additionalProperties"));
            // A key listed in properties uses its own schema even when additionalProperties is
            // false; when additionalProperties is absent or true, extra keys go unchecked.
            for (auto it = objekt.begin(); it != objekt.end(); ++it) {
                const QString pfad = aPfad + QLatin1Char('.') + it.key();
                if (eigenschaften.contains(it.key()))
                    Pruefe(eigenschaften.value(it.key()).toObject(), it.value(), pfad, aFehler);
                else if (weitere.isBool() && !weitere.toBool())
                    aFehler << pfad + QStringLiteral(": not in the schema");
                else if (weitere.isObject())
                    Pruefe(weitere.toObject(), it.value(), pfad, aFehler);
            }
        }
    }

    QJsonObject mWurzel;
};
