"""The page's own texts in the program's language, the key bar's space bar
during the demonstration, and the key bar's open state kept between visits."""
import json
import os

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def catalog_text(lang, french):
    """What a reader of `lang` reads for the French text: the catalog's
    translation (French is the source's own). An entry's texts may run on
    over several quoted lines, as msgmerge writes them."""
    if lang == "fr":
        return french
    texts, field = {}, None
    entry = {"msgid": "", "msgstr": ""}
    with open(os.path.join(SOURCE, "po", lang + ".po"), encoding="utf-8") as f:
        for line in f.read().split("\n") + [""]:
            word = line.split(" ", 1)[0]
            if word in ("msgid", "msgstr"):
                field = word
                entry[field] = json.loads(line[len(word) + 1:])
            elif line.startswith('"') and field:
                entry[field] += json.loads(line)
            elif not line.strip():
                if entry["msgid"]:
                    texts[entry["msgid"]] = entry["msgstr"]
                entry, field = {"msgid": "", "msgstr": ""}, None
    return texts[french]


# Every element that names a text, with the name; the program must know
# each name, or the element would keep its English text in a French page.
NAMED_TEXTS = """(() => [...document.querySelectorAll('[data-text], [data-title], [data-label]')]
    .flatMap(e => [e.dataset.text, e.dataset.title, e.dataset.label]).filter(n => n))()"""

PAGE_TEXTS = """(() => ({lang: document.documentElement.lang,
    again: document.getElementById('again').textContent,
    question: document.querySelector('#quit-question span').textContent,
    space: document.querySelector('#key-bar button[data-key=" "]').textContent,
    spaceClass: document.querySelector('#key-bar button[data-key=" "]').className,
    insertTitle: document.querySelector('#key-bar button[data-key="Insert"]').title,
    messages: [...document.querySelectorAll('#messages li')].map(li => li.firstChild.textContent),
    ok: [...document.querySelectorAll('#messages li button')].map(b => b.textContent)}))()"""


def check_page_language(browser, page, port, checks, load, key):
    user_agent = browser.send("Browser.getVersion")["userAgent"]
    # The browser's languages choose as the locale does on the desktop
    # (the first entry with a catalog; only other languages: English),
    # ?lang= over them. The texts expected are those a reader of each
    # language reads on the page: the catalog's.
    cases = (
        ("pt-BR,fr-FR,en", "", "fr"),
        ("pt-BR,pt", "", "en"),
        ("fr-CA", "&lang=en", "en"),
        ("nl,de-AT,en", "", "de"),
        ("es-MX", "", "es"),
        ("en-GB", "&lang=it", "it"),
    )
    for accepted, query, lang in cases:
        again = catalog_text(lang, "Recommencer")
        question = catalog_text(lang, "Quitter relwaves ?")
        page.send("Network.setUserAgentOverride", {"userAgent": user_agent, "acceptLanguage": accepted})
        load(page, port, f"?turn-rate=60&turn-rate=fast{query}")
        texts = page.evaluate(PAGE_TEXTS)
        what = f"a browser preferring {accepted}{' with ' + query[1:] if query else ''}"
        checks.check(texts["lang"] == lang and texts["again"] == again and texts["question"] == question,
                     f"{what}: <html lang={texts['lang']}>, the page's texts in {lang} "
                     f"({texts['again']!r}, {texts['question']!r})")
        unknown = page.evaluate(f"{NAMED_TEXTS}.filter(n => relwaves.text(n, null) === null)")
        checks.check(not unknown, f"{what}: the program knows every text the page names ({unknown})")
        # The bad option is told in the page's language, its button too.
        told = texts["messages"]
        word = catalog_text(lang, "Option %s ignorée dans l'adresse : %s.").split("%s")[0]
        ok_button = catalog_text(lang, "OK")
        checks.check(len(told) == 1 and told[0].startswith(word) and texts["ok"] == [ok_button],
                     f"{what}: the bad option is told in {lang}: {told}")
        # The demonstration runs: the bar's space bar says that it stops it.
        stop = catalog_text(lang, "Espace : arrête la démo")
        checks.check(texts["space"] == stop and "stops-demo" in texts["spaceClass"],
                     f"{what}: during the demonstration the bar's space bar reads {texts['space']!r}")
        key(page, " ", "Space", " ", 32)
        page.wait_for("JSON.parse(relwaves.state()).demo.demoRunning === 0", 10)
        page.wait_for("!document.querySelector('#key-bar button[data-key=\" \"]')"
                      ".classList.contains('stops-demo')", 10)
        texts = page.evaluate(PAGE_TEXTS)
        space = catalog_text(lang, "Espace")
        checks.check(texts["space"] == space, f"{what}: once stopped it reads {texts['space']!r}")
        # Insert gives a PNG in the page: its button says so in the language.
        png = "saveN.png"
        checks.check(png in texts["insertTitle"], f"{what}: Insert's title names {png}")
    page.send("Network.setUserAgentOverride", {"userAgent": user_agent})

    # The key bar's state is kept for the next visit: closed by the user on
    # a desktop with the bar open, it stays closed; opened, it stays open.
    page.evaluate("localStorage.clear(); 0")
    for action, shown in (("keys-open", True), ("keys-close", False)):
        load(page, port, "?skip-demo")
        page.evaluate(f"document.getElementById({json.dumps(action)}).click(); 0")
        load(page, port, "?skip-demo")
        hidden = page.evaluate("document.getElementById('key-bar').hidden")
        checks.check(hidden != shown, f"the key bar, {'opened' if shown else 'closed'} by the user, "
                                      f"is {'open' if not hidden else 'closed'} on the next visit")
    page.evaluate("localStorage.clear(); 0")
