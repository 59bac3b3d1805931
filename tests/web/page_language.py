"""The page's own texts in the program's language, the key bar's space bar
during the demonstration, and the key bar's open state kept between visits."""
import json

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
    # (the first French or English entry; only other languages: English),
    # ?lang= over them. The texts expected are those a reader of each
    # language reads on the page.
    cases = (
        ("de-DE,fr-FR,en", "", "fr", "Recommencer", "Quitter relwaves ?"),
        ("de-DE,de", "", "en", "Start again", "Quit relwaves?"),
        ("fr-CA", "&lang=en", "en", "Start again", "Quit relwaves?"),
    )
    for accepted, query, lang, again, question in cases:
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
        word = "ignorée" if lang == "fr" else "ignored"
        ok_button = "OK"  # the same word in both languages
        checks.check(len(told) == 1 and word in told[0] and texts["ok"] == [ok_button],
                     f"{what}: the bad option is told in {lang}: {told}")
        # The demonstration runs: the bar's space bar says that it stops it.
        stop = "Espace : arrête la démo" if lang == "fr" else "Space: stop the demo"
        checks.check(texts["space"] == stop and "stops-demo" in texts["spaceClass"],
                     f"{what}: during the demonstration the bar's space bar reads {texts['space']!r}")
        key(page, " ", "Space", " ", 32)
        page.wait_for("JSON.parse(relwaves.state()).demo.demoRunning === 0", 10)
        page.wait_for("!document.querySelector('#key-bar button[data-key=\" \"]')"
                      ".classList.contains('stops-demo')", 10)
        texts = page.evaluate(PAGE_TEXTS)
        space = "Espace" if lang == "fr" else "Space"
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
